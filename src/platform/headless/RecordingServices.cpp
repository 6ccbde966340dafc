/*
 * Stores alerts in the order they were raised and answers the oldest open one.
 */
#include "platform/headless/RecordingServices.h"

namespace platform {

void RecordingAlerts::Show(const std::string& title, const std::string& message, const std::string& positiveCaption,
                           const std::string& negativeCaption, Callback callback) {
    listAlerts.push_back({title, message, positiveCaption, negativeCaption, std::move(callback), false, {}});
}

bool RecordingAlerts::IsShowing() const { return Open() != nullptr; }

const RecordingAlerts::Alert* RecordingAlerts::Open() const {
    for (const Alert& a : listAlerts)
        if (!a.isAnswered) return &a;
    return nullptr;
}

bool RecordingAlerts::Answer(const std::string& caption) {
    for (size_t i = 0; i < listAlerts.size(); ++i) {
        Alert& a = listAlerts[i];
        if (a.isAnswered) continue;
        // An empty negative caption means there is no second button, so it cannot be matched by an
        // empty answer.
        if (caption != a.positive && (a.negative.empty() || caption != a.negative)) return false;
        a.isAnswered = true;
        a.answer = caption;
        // Moved to a local because a new alert may reallocate the list and leave `a` dangling. The
        // alert is already marked answered, so the callback does not find it open.
        Callback callback = std::move(a.callback);  // the callback may raise a new alert
        if (callback) callback(caption);
        return true;
    }
    return false;
}

}  // namespace platform
