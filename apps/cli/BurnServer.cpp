/*
 * Turns a stream of NUL-separated requests into burns run one after the other in this process. The
 * server's own options are checked once and kept as words; each request adds its output and
 * picture to a copy of them and goes through the same command code as a single burn. What that
 * burn writes to standard error is captured and sent back with its status, so a document that
 * fails to burn does not end the loop. Input that ends inside a request does.
 */
#include "BurnServer.h"

#include "Arguments.h"
#include "BurnCommand.h"
#include "BurnPlan.h"
#include "CliFailure.h"
#include "ReportedRun.h"
#include "StandardErrorCapture.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Longer than any path the kernel takes; a longer field is answered as a wrong request.
constexpr size_t kFieldLimit = 65536;

enum class Field { Read, TooLong, Ended };

// One NUL-terminated field of standard input.
Field readField(std::string& field)
{
    field.clear();
    bool tooLong = false;
    for (;;) {
        const int c = std::getc(stdin);
        if (c == EOF)
            return Field::Ended;
        if (c == '\0')
            return tooLong ? Field::TooLong : Field::Read;
        // Past the limit bytes are dropped but reading goes on to the NUL, so the next field
        // starts in the right place. Exactly 65536 bytes still fit; one more makes the field
        // TooLong.
        if (field.size() < kFieldLimit)
            field.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
}

void answer(int status, const std::string& messages)
{
    // The length counts the bytes of the messages, so a silent success is "0 0" and a line feed.
    std::fprintf(stdout, "%d %zu\n", status, messages.size());
    std::fwrite(messages.data(), 1, messages.size(), stdout);
    // Without the flush the answer could stay in the buffer while the next read blocks.
    std::fflush(stdout);
}

} // namespace

int BurnServer::run(const std::vector<std::string>& words)
{
    for (const char* perDocument : {"-a", "-o", "-j"})
        if (std::find(words.begin(), words.end(), perDocument) != words.end())
            throw CliFailure::usage("burn", std::string("--serve takes no ") + perDocument
                                                + " (each request names its picture and output)");
    const Arguments args("burn", words, {"-p", "--stamps", "--depth", "--dpi", "--password"}, {"--colour", "--serve"});
    args.expectPositional(0, 0);
    // Options that no request could burn with are refused now, not answered to each request.
    BurnPlan::checkOptions(args);
    std::vector<std::string> options;
    for (const char* option : {"-p", "--stamps", "--depth", "--dpi", "--password"})
        if (const std::optional<std::string> value = args.value(option))
            options.insert(options.end(), {option, *value});
    if (args.has("--colour"))
        options.push_back("--colour");

    std::string picture, output;
    for (;;) {
        const Field first = readField(picture);
        // An end before any byte of a picture is the orderly end; a picture cut short leaves bytes
        // in the field and goes on to the failure below.
        if (first == Field::Ended && picture.empty())
            return 0;
        const Field second = first == Field::Ended ? Field::Ended : readField(output);
        if (second == Field::Ended)
            throw CliFailure(CliFailure::wrongCommandLine, "--serve: the input ended inside a request");
        if (first == Field::TooLong || second == Field::TooLong) {
            answer(CliFailure::wrongCommandLine, "vellum: --serve: a request longer than "
                                                     + std::to_string(kFieldLimit) + " bytes\n");
            continue;
        }
        std::vector<std::string> request = options;
        // The -- keeps a picture whose name starts with a dash from being read as an option.
        request.insert(request.end(), {"-o", output, "--", picture});
        std::string messages;
        int status = CliFailure::failed;
        try {
            StandardErrorCapture capture;
            status = reportedRun([&] { return BurnCommand::run(request); });
            messages = capture.finish();
        } catch (const CliFailure& failure) {
            messages = std::string("vellum: ") + failure.what() + "\n";
        }
        answer(status, messages);
    }
}
