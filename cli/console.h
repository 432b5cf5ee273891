// The console: tarvik-cli's two streams, and the checks that what it writes reaches the player.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "massage/common/message_sink.h"

namespace tarvik::cli {

// The two streams of the program: the summary and listings go to out, every text the window
// would show in a message box goes to err as one line.
struct Console {
    std::ostream& out;
    std::ostream& err;
    // Waits until the reader of out has taken all that was written to it; false when it went
    // away first. Only the process's own standard output has a reader to wait for.
    bool (*outTaken)() = nullptr;
    // Waits for a key, where the console window is the program's own and closes when it ends
    // (tarvik-cli.exe started by a double click); nullptr where the window stays (a command
    // prompt, a terminal) or there is none.
    void (*waitForKey)() = nullptr;
    // The text last delivered on out ("report", "change list"). A reader can take all of it
    // and still go before what follows (the summary); the player then lost that text, not the
    // summary, and a later broken pipe is named after it.
    mutable std::string delivered;

    void Message(std::string_view text) const;
    // Flushes both streams, and throws a FileError that names the one that cannot be written
    // (a file full, a closed pipe): output that did not reach the player is a failed run.
    void Flush() const;
    // Flush, once a file was changed: a failure still says that the change was made, as
    // "<failure>; <change> all the same (<outcome>)" (a FailedAfterChange).
    void FlushAfter(std::string_view change, std::string_view outcome) const;
    // Flushes out, and throws a FileError unless its reader took every byte: a report on
    // standard output that its reader never got is a failed report. what names the text
    // ("report", "change list").
    void Deliver(std::string_view what) const;
};

// Prints each message of the massage as one line on the error stream, as it comes.
class ConsoleMessageSink final : public MessageSink {
  public:
    explicit ConsoleMessageSink(const Console& console) : console_(console) {}
    void Show(const std::string& message) override { console_.Message(message); }

  private:
    const Console& console_;
};

}  // namespace tarvik::cli
