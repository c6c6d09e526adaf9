// The classic link's line framing on arbitrary chunks, checked against a byte-level model: after
// every chunk, the lines handed out so far are exactly the complete "\r\n" lines of what was
// received, each chunk counted up to its first zero byte, with a line too long handed out in
// pieces. A short maximum line length makes the pieces common.
//
// Input: a sequence of chunks, each a length byte (chunks of at most 255 bytes, as receive() may
// return any prefix of a 1024-byte buffer) followed by that many bytes; a short last chunk takes
// what is left.

#include "lineframer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int MaxLineLength = 16;

[[noreturn]] void mismatch(const char *what)
{
    std::fprintf(stderr, "LineFramer differs from the framing rules: %s\n", what);
    std::abort();
}

// The model: the received text so far, and the complete lines in it.
struct Model
{
    std::string received;
    std::vector<std::string> lines;
    size_t lineStart = 0;

    void receive(const uint8_t *data, size_t size)
    {
        for (size_t i = 0; i < size && data[i] != 0; ++i) {
            received.push_back(char(data[i]));
            const size_t end = received.size();
            if (end >= lineStart + 2 && received[end - 2] == '\r' && received[end - 1] == '\n') {
                lines.push_back(received.substr(lineStart, end - 2 - lineStart));
                lineStart = end;
            } else if (end - lineStart >= size_t(MaxLineLength) + 2) {
                // A line of MaxLineLength characters and its line end still come whole.
                lines.push_back(received.substr(lineStart, MaxLineLength));
                lineStart += MaxLineLength;
            }
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LineFramer framer(MaxLineLength);
    Model model;
    std::vector<std::string> handedOut;
    size_t at = 0;
    while (at < size) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        const uint8_t *chunk = data + at + 1;
        at += 1 + length;

        framer.feed(reinterpret_cast<const char *>(chunk), qint64(length),
                    [&handedOut](const char *line, int lineLength) {
                        if (lineLength < 0 || lineLength > MaxLineLength)
                            mismatch("a line longer than the longest");
                        handedOut.emplace_back(line, size_t(lineLength));
                    });
        model.receive(chunk, length);
        if (handedOut != model.lines)
            mismatch("the lines handed out after a chunk");
    }
    return 0;
}
