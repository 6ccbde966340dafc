// Test helpers: a multiplayer client with a listener that records every event, and a pump
// that runs the engine's frame loop until a condition holds. Works with any backend.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/IMultiplayerService.h"
#include "engine/Engine.h"

namespace nettest {

struct NetPeer : core::IMultiplayerListener {
    std::unique_ptr<core::IMultiplayerService> service;
    std::vector<std::string> listEvents;  // one line per event, in order
    std::vector<core::RpcCall> listRpcs;
    std::vector<core::NetObject> listCreated;
    std::vector<int> listLeft;
    std::string lostCause;
    int iConnectionLost = 0;
    int iLastFailCode = 0;
    std::string lastFailMessage;

    explicit NetPeer(std::unique_ptr<core::IMultiplayerService> backend) : service(std::move(backend)) {
        service->AddListener(this);
    }
    ~NetPeer() override { service->RemoveListener(this); }
    core::IMultiplayerService* operator->() { return service.get(); }

    void OnConnectedToMaster() override { listEvents.push_back("connected"); }
    void OnJoinedLobby() override { listEvents.push_back("lobby"); }
    void OnConnectFailed(const std::string& cause) override { listEvents.push_back("connect failed: " + cause); }
    void OnJoinRandomFailed(int code, const std::string& message) override { Failed("random failed", code, message); }
    void OnCreateRoomFailed(int code, const std::string& message) override { Failed("create failed", code, message); }
    void OnJoinRoomFailed(int code, const std::string& message) override { Failed("join failed", code, message); }
    void OnJoinedRoom() override { listEvents.push_back("joined room"); }
    void OnPlayerJoined(const core::NetPlayer& p) override { listEvents.push_back("player joined " + std::to_string(p.iActorNumber)); }
    void OnPlayerLeft(const core::NetPlayer& p) override {
        listLeft.push_back(p.iActorNumber);
        listEvents.push_back("player left " + std::to_string(p.iActorNumber));
    }
    void OnPlayerPropertiesChanged(const core::NetPlayer& p, const core::PropertyMap&) override {
        listEvents.push_back("props " + std::to_string(p.iActorNumber));
    }
    void OnMasterClientSwitched(int actor) override { listEvents.push_back("master " + std::to_string(actor)); }
    void OnObjectCreated(const core::NetObject& o) override {
        listCreated.push_back(o);
        listEvents.push_back("object " + std::to_string(o.iViewId));
    }
    void OnObjectDestroyed(int viewId) override { listEvents.push_back("destroyed " + std::to_string(viewId)); }
    void OnRpc(const core::RpcCall& call) override {
        listRpcs.push_back(call);
        listEvents.push_back("rpc " + call.method);
    }
    void OnConnectionLost(const std::string& cause) override {
        ++iConnectionLost;
        lostCause = cause;
        listEvents.push_back("lost");
    }

    // The methods of the calls received, in order, optionally only those on one view.
    std::vector<std::string> RpcMethods(int viewId = 0) const {
        std::vector<std::string> out;
        for (const core::RpcCall& call : listRpcs) {
            if (viewId == 0 || call.iViewId == viewId) out.push_back(call.method);
        }
        return out;
    }
    bool HasEvent(const std::string& line) const {
        for (const std::string& e : listEvents) {
            if (e == line) return true;
        }
        return false;
    }
    int PlayerCount() const { return service->CurrentRoom() ? service->CurrentRoom()->PlayerCount() : 0; }

private:
    void Failed(const std::string& what, int code, const std::string& message) {
        iLastFailCode = code;
        lastFailMessage = message;
        listEvents.push_back(what);
    }
};

// Runs frames (the engine drains the network's events at the start of each) until cond holds
// or the wall-clock limit passes. The limit only bounds a broken run (generous, for loaded and
// sanitizer machines); nothing is timed by it.
inline bool PumpUntil(engine::Engine& engine, const std::function<bool()>& cond, double limitSeconds = 30.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.Tick(0.016f);
        if (!cond()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Frames for a while of wall-clock time, to let anything that was going to arrive arrive.
inline void PumpFor(engine::Engine& engine, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        engine.Tick(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace nettest
