#pragma once
// What a burn command line asks for: for each picture, its container, the pages to write
// and where each goes.
#include "PageWriter.h"

#include <optional>
#include <string>
#include <vector>

struct BurnTarget {
    std::string picture;
    std::string container;
    bool containerRequired = false; // named with -a: it must be there
    std::string password;           // of an encrypted PDF
    std::vector<int> pages;
    PictureFormat format = PictureFormat::Tiff;
    // 1-bit pages burnt in colour: PNG and JPEG unless --depth keep, TIFF with --colour or
    // --depth colour.
    bool colour = false;
    std::string output; // the TIFF, or the file of a single page
    // Single-page formats: the file of each page (output when there is one page).
    std::string pageOutput(int page) const;
};

class Arguments;

class BurnPlan {
public:
    static std::vector<BurnTarget> from(const Arguments& args);
    // --depth with --colour: "keep", "colour" or none; a wrong command line when they do
    // not read or contradict each other.
    static std::optional<std::string> depthOf(const Arguments& args);
    // --dpi, the resolution PDF pages are drawn at; a wrong command line outside 18 to 2400.
    static std::optional<double> pdfResolution(const Arguments& args);
    // The options that hold for every picture read as from() would read them, without
    // the pictures: a wrong command line for what from() would refuse of them.
    static void checkOptions(const Arguments& args);
    // Refuses (a wrong command line) two pages written to one file, and an output that is
    // one of the pictures read, before anything is written.
    static void refuseClashes(const Arguments& args, const std::vector<BurnTarget>& targets);
    // "1,3,6-10" as people number pages (PageNumbers): the indices from 0, each below
    // pageCount; a wrong command line for what does not read, past the end a failure.
    static std::vector<int> pageList(const Arguments& args, const std::string& text, int pageCount,
                                     const std::string& picture);
};
