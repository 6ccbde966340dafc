// Service access: one slot per interface type, filled by the app (desktop backends) or by the
// headless harness (fakes). Game code asks Service<IAlertDialog>::Get() and never knows which.
#pragma once

#include <cassert>

namespace core {

template <class Interface>
class Service {
public:
    // The installed backend, or nullptr when none is installed (headless tools may leave
    // optional services out; callers of optional services check).
    static Interface* Get() { return s_instance; }

    // The installed backend; asserts in debug builds when none is.
    static Interface& Require() {
        assert(s_instance != nullptr && "service not installed");
        return *s_instance;
    }

    // The caller keeps ownership and must outlive its use; Install(nullptr) removes it.
    static void Install(Interface* instance) {
        s_instance = instance;
        ++s_iInstallCount;
    }

    // Counts Install calls, so that process-wide objects built over a backend (the key-value
    // store, the catalogues) can tell that a new backend, e.g. a new test harness, took over.
    static unsigned long long InstallCount() { return s_iInstallCount; }

private:
    static inline Interface* s_instance = nullptr;
    static inline unsigned long long s_iInstallCount = 0;
};

}  // namespace core
