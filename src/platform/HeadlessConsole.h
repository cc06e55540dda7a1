// A console without a terminal: keys come from a script, the screen stays in memory for
// inspection. When the script runs out, reading a key throws ScriptEnded, so a test ends
// cleanly wherever the program was waiting.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Console.h"

struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the key script has run out") {}
};

class HeadlessConsole : public Console {
public:
    // Queues key texts (each one key).
    void Push(const std::string& key) { script_.push_back({key, 0}); }
    // Queues `polls` reads that find no key (for a program that polls while it animates).
    void PushIdle(int polls) { script_.push_back({"", polls}); }
    // Queues a request to end, as a signal or a closed terminal makes one: when the script
    // reaches it, EndRequest() gives `signal` and every read finds no key.
    void PushEndRequest(int signal) { script_.push_back({"", 0, signal}); }
    bool ScriptEmpty() const { return script_.empty(); }
    // Asked at every read, with the screen as shown, for a key to read before the script's next
    // one: a stand-in for a user who answers what appears (a prompt, a notice). An empty text
    // goes on with the script.
    using Responder = std::function<std::string(const TextScreen& screen)>;
    void SetResponder(Responder responder) { responder_ = std::move(responder); }

    void Show(const TextScreen&) override { ++shows_; }
    std::string ReadKey(const TextScreen& screen, int timeoutMs) override;
    void Beep(int hz, int ms) override { beeps_.push_back({hz, ms}); }
    int EndRequest() const override { return endRequest_; }

    struct Tone { int hz, ms; };
    const std::vector<Tone>& Beeps() const { return beeps_; }
    // How many reads found no key.
    int EmptyReads() const { return emptyReads_; }

private:
    struct Item { std::string key; int idle; int endRequest = 0; };
    std::deque<Item> script_;
    Responder responder_;
    std::vector<Tone> beeps_;
    int shows_ = 0;
    int emptyReads_ = 0;
    int endRequest_ = 0;
};
