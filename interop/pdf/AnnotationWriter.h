#pragma once
// Makes the PDF annotation of one Vellum annotation: the standard keys of its kind, the
// appearance stream (/AP /N) drawn as the burn draws it, /NM, /M, /CreationDate, /T, and
// the private /Vellum dictionary holding the record and a digest of the standard keys as
// written, which tells import whether another reader changed them since.
#include "AnnotationRecord.h"
#include "LibraryLayer.h"
#include "PageFrame.h"
#include "SharedScalars.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <memory>
#include <string>

struct WriterSettings {
    std::string author;     // "" for none
    std::string date;       // "D:YYYYMMDDHHmmSS"
    std::string stampLibrary;
    std::string nameStem;   // made unique per annotation with the page and position
};

struct WrittenAnnotation {
    QPDFObjectHandle annotation; // indirect
    QPDFObjectHandle appearance; // the form of /AP /N (indirect)
    QPDFObjectHandle popup;      // a folded note's popup, or null
    double rect[4] = {};
};

class AnnotationWriter {
public:
    AnnotationWriter(QPDF& pdf, WriterSettings settings)
        : pdf_(pdf), settings_(std::move(settings)), shared_(settings_.date, settings_.author)
    {
    }

    // Null annotation when the annotation draws nothing and has no geometry to keep.
    WrittenAnnotation write(const StoredRecord& stored, const AnnotationRecord& record, const PageFrame& frame,
                            int page, int position);

    // The digest of an annotation's standard keys, as written and as read back.
    static std::string digestOf(QPDFObjectHandle annotation);

private:
    QPDFObjectHandle appearanceOf(const AnnotationRecord& record, const PageFrame& frame, double rect[4],
                                  int32_t pixelRect[4]);
    QPDFObjectHandle pictureAppearance(const AnnotationRecord& record, const PageFrame& frame, double rect[4],
                                       int32_t pixelRect[4]);

    // Resources that depend only on what they draw, made once and shared by every appearance
    // that draws it: a page of highlights or hatched shapes would otherwise carry one each.
    QPDFObjectHandle multiplyState();
    QPDFObjectHandle hatchPattern(const std::string& cell, const PageFrame& frame);

    QPDF& pdf_;
    WriterSettings settings_;
    SharedScalars shared_;
    std::unique_ptr<LibraryLayer> burner_;
    QPDFObjectHandle multiply_;
    std::map<std::string, QPDFObjectHandle> hatches_; // by matrix and cell
};
