/*
 * Logging, clock readings and sprite sizing behind the shared helpers. Both log levels go through
 * one writer, which calls the listener first and then, in debug builds, prints to stderr. The
 * current-time functions ask the engine's clock while an engine is running and the system clock
 * otherwise, so they also work before one exists.
 */
#include "core/Util.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

namespace Util {

namespace {

LogListener& Listener() {
    // Built on first use, so a log call made during static initialisation of another source file
    // already finds a valid, empty listener.
    static LogListener listener;
    return listener;
}

void Write(LogLevel level, std::string_view message) {
    if (const LogListener& listener = Listener()) listener(level, message);
#ifndef NDEBUG
    // A string_view need not end in a null character, so the length is passed along with the data.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "[error] " : "", static_cast<int>(message.size()),
                 message.data());
#endif
}

}  // namespace

// [SECTION] Logging

void Log(std::string_view message) { Write(LogLevel::Info, message); }
void LogError(std::string_view message) { Write(LogLevel::Error, message); }
void SetLogListener(LogListener listener) { Listener() = std::move(listener); }

// [SECTION] Time

int32_t CurrentUTCTimestamp() {
    if (engine::Engine::Current() != nullptr) return static_cast<int32_t>(engine::Time::WallClockSeconds());
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

int64_t ToUnixTimestamp(std::chrono::system_clock::time_point dt) {
    // duration_cast truncates toward zero, also before 1970.
    return std::chrono::duration_cast<std::chrono::seconds>(dt.time_since_epoch()).count();
}

int64_t ToUnixTimestamp(std::chrono::local_time<std::chrono::system_clock::duration> dt) {
    // Counts from midnight 1970-01-01 on the same local clock: 02:00 that day gives 7200 in every
    // zone.
    return std::chrono::duration_cast<std::chrono::seconds>(dt.time_since_epoch()).count();
}

int CurrentMillisecond() {
    if (engine::Engine::Current() != nullptr) {
        const double fSeconds = engine::Time::RealTime();
        // 12.345 s gives 345. The remainder turns a fraction that rounds up to 1.0 into 0 instead
        // of 1000.
        return static_cast<int>(std::floor((fSeconds - std::floor(fSeconds)) * 1000.0)) % 1000;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

// [SECTION] Sprites

void SetSize(int iSize, engine::Node* go) {
    if (go == nullptr) return;
    auto* sprite = dynamic_cast<engine::Sprite*>(go);
    if (sprite == nullptr) sprite = go->FindFirst<engine::Sprite>();
    if (sprite == nullptr) return;
    sprite->MakeNaturalSize();
    const engine::Vec2 natural = sprite->NaturalSize();
    const float fSize = static_cast<float>(iSize);
    // A 200 x 100 picture with iSize 50 gets width 50, and the lock on width makes the height
    // follow as 25.
    if (natural.y < natural.x) {
        sprite->SetAspectLock(engine::AspectLock::BasedOnWidth);
        sprite->SetWidth(fSize);
    } else {
        sprite->SetAspectLock(engine::AspectLock::BasedOnHeight);
        sprite->SetHeight(fSize);
    }
}

}  // namespace Util
