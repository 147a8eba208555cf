#pragma once
// Writes the PDF annotation of one Vellum annotation as PDF text into a section: the
// standard keys of its kind, the appearance stream (/AP /N) drawn as the burn draws it,
// /NM, /M, /CreationDate, /T, and the private /Vellum dictionary holding the record and a
// digest of the standard keys as written, which tells import whether another reader
// changed them since.
#include "AnnotationRecord.h"
#include "BurnGrounds.h"
#include "LibraryLayer.h"
#include "PageFrame.h"
#include "PdfSection.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <array>
#include <map>
#include <memory>
#include <string>

struct WriterSettings {
    std::string author;     // "" for none
    std::string date;       // "D:YYYYMMDDHHmmSS"
    std::string stampLibrary;
    std::string nameStem;   // made unique per annotation with the page and position
};

// Object numbers in the section.
struct WrittenAnnotation {
    int annotation = 0;
    int appearance = 0; // the form of /AP /N
    int popup = 0;      // a folded note's popup, or 0
    double rect[4] = {};
};

class AnnotationWriter {
public:
    AnnotationWriter(PdfSection& section, WriterSettings settings);

    WrittenAnnotation write(const StoredRecord& stored, const AnnotationRecord& record, const PageFrame& frame,
                            int page, int position);

    // The digest of an annotation's standard keys as read back.
    static std::string digestOf(QPDFObjectHandle annotation);

private:
    int appearanceOf(const AnnotationRecord& record, const PageFrame& frame, double rect[4]);
    // A burnt picture's place on its bitmap and its image object (0 when nothing was drawn).
    struct Picture {
        int32_t left = 0, top = 0, width = 0, height = 0;
        int image = 0;
    };
    const Picture& pictureOf(const AnnotationRecord& record, const PageFrame& frame, int32_t& originX, int32_t& originY);
    int pictureAppearance(const AnnotationRecord& record, const PageFrame& frame, double rect[4]);
    int form(const double rect[4], const std::string& content, const std::string& resources);
    const std::string& color(uint32_t bgr);

    // Resources that depend only on what they draw, made once and shared by every appearance
    // that draws it: a page of highlights or hatched shapes would otherwise carry one each.
    int multiplyState();
    int hatchPattern(const std::string& cell, const PageFrame& frame);

    PdfSection& section_;
    WriterSettings settings_;
    std::string date_, author_; // as PDF strings
    std::unique_ptr<LibraryLayer> burner_;
    BurnGrounds grounds_;
    int multiply_ = 0;
    std::map<std::string, int> hatches_;     // by matrix and cell
    std::map<std::string, Picture> pictures_; // by BurntPicture::Key, at most maxPictures
    Picture lastPicture_;
    std::map<uint32_t, std::string> colors_; // "[ r g b ]", at most maxColors
    std::string scratch_;
};
