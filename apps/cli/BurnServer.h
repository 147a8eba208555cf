#pragma once
// vellum burn --serve: one resident tool burning document after document for a program
// that would otherwise start `vellum burn` once a document (a cluster's worker), so that
// each document costs its burn and not the tool's start as well.
//
// Requests come on standard input, each PICTURE NUL OUT NUL; each is burnt as
// `vellum burn PICTURE -o OUT` with the server's options would be, and answered on
// standard output with "STATUS LENGTH\n" and then the LENGTH bytes that burn wrote to
// standard error (its messages and progress lines). STATUS is the exit status that
// burn would have ended with. The server ends with status 0 at the end of its input.
#include <string>
#include <vector>

class BurnServer {
public:
    // `words` are burn's words with --serve among them; the exit status.
    static int run(const std::vector<std::string>& words);
};
