// A Messages implementation that answers from a queue and records every message:
// the tests and the script runner use it. Unqueued questions get the preselected button.
#pragma once

#include "base/messages.h"

#include <deque>
#include <functional>
#include <vector>

namespace vz {

class ScriptedMessages : public Messages {
public:
    MessageAnswer showMessage(const MessageRequest &request) override
    {
        shown.push_back(request);
        if (onMessage)
            onMessage(request);
        MessageAnswer answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        } else {
            answer.result = preselectedResult(request.buttons, request.defaultButton);
        }
        return answer;
    }
    void queue(int result, bool checked = false) { answers.push_back(MessageAnswer{result, checked}); }
    std::string lastText() const { return shown.empty() ? std::string() : shown.back().text; }

    std::vector<MessageRequest> shown;
    std::deque<MessageAnswer> answers;
    std::function<void(const MessageRequest &)> onMessage;
};

} // namespace vz
