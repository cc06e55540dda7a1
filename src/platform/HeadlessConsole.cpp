/*
 * Each read asks the responder first, then takes from the front of the script.
 */
#include "platform/HeadlessConsole.h"

std::string HeadlessConsole::ReadKey(const TextScreen& screen, int timeoutMs) {
    Show(screen);
    // An end request, once taken, stays: later reads stop here and never reach ScriptEnded.
    if (endRequest_ != 0) return "";
    if (responder_) {
        if (std::string key = responder_(screen); !key.empty()) return key;
    }
    for (;;) {
        if (script_.empty()) throw ScriptEnded();
        Item& next = script_.front();
        if (next.endRequest != 0) {
            endRequest_ = next.endRequest;
            script_.pop_front();
            return "";
        }
        if (next.idle == 0) {
            std::string key = next.key;
            script_.pop_front();
            return key;
        }
        // A blocking read waits through the idle time; a poll sees it pass.
        if (--next.idle == 0) script_.pop_front();
        // After PushIdle(2), two polls return empty and are counted; one blocking read uses up
        // both uncounted.
        if (timeoutMs >= 0) {
            ++emptyReads_;
            return "";
        }
    }
}
