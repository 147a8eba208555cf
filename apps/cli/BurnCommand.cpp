/*
 * Burns annotations into the pages of pictures and writes the results. run() gets its targets from
 * BurnPlan and sends their pages through one PageJobs, either in this process or in workers that
 * each write single pages. A TIFF is built in a temporary file and committed only when all its
 * pages are in; other formats get one file a page. Failures are reported as they happen and the
 * remaining work goes on, but the exit code then tells of them.
 */
#include "BurnCommand.h"

#include "Arguments.h"
#include "BurnPieces.h"
#include "BurnPlan.h"
#include "BurnServer.h"
#include "BurnWorkers.h"
#include "CliFailure.h"
#include "ColourPage.h"
#include "PageBurner.h"
#include "PageNumbers.h"
#include "PdfReader.h"
#include "ProgressDisplay.h"
#include "ReplacedFile.h"
#include "StampLibraryPath.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// One page of one target: an index into the list of targets, and the page's index from 0.
struct BurnJob {
    size_t target;
    int page;
};

// Reads, burns and writes pages, keeping the picture open from one page to the next.
class PageJobs {
public:
    // The targets are kept by reference and must outlive this object.
    PageJobs(const std::vector<BurnTarget>& targets, std::string stampLibrary)
        : targets_(targets), stampLibrary_(std::move(stampLibrary))
    {
    }

    PicturePage burnt(const BurnJob& job)
    {
        const BurnTarget& target = targets_[job.target];
        // The picture is reopened only when the path changes, so jobs listed target by target
        // avoid opening it anew for each page.
        if (!picture_ || picture_->path() != target.picture)
            picture_ = std::make_unique<PagePicture>(target.picture, target.password);
        PicturePage page = picture_->read(job.page);
        if (target.colour)
            ColourPage::make(page, target.picture);
        // Made at the first page and then kept, so in worker mode each process that burns makes
        // its own.
        if (!burner_)
            burner_ = std::make_unique<PageBurner>(stampLibrary_);
        burner_->burn(page.bitmap.get(), job.page, target.container, target.containerRequired);
        return page;
    }

private:
    const std::vector<BurnTarget>& targets_;
    std::string stampLibrary_;
    std::unique_ptr<PagePicture> picture_;
    std::unique_ptr<PageBurner> burner_;
};

std::string describe(const BurnTarget& target, int page)
{
    return target.picture + " " + PageNumbers::name(page);
}

void report(const CliFailure& failure) { std::fprintf(stderr, "vellum: %s\n", failure.what()); }

// In this process, page after page.
bool burnHere(const std::vector<BurnTarget>& targets, PageJobs& jobs, ProgressDisplay& progress)
{
    bool allOk = true;
    for (size_t t = 0; t < targets.size(); ++t) {
        const BurnTarget& target = targets[t];
        // The try is inside the loop, so a failure gives up the remaining pages of this target
        // only. Single-page files already written for it stay.
        try {
            // The file is declared first so that it is destroyed last: when a page throws, the
            // TIFF writer goes before the temporary file it writes to.
            std::unique_ptr<ReplacedFile> file;
            std::unique_ptr<PageWriter::Tiff> tiff;
            if (target.format == PictureFormat::Tiff) {
                file = std::make_unique<ReplacedFile>(target.output);
                tiff = std::make_unique<PageWriter::Tiff>(file->temporaryPath(), target.output);
            }
            for (int page : target.pages) {
                // Named before the page is written: nothing that can fail comes after it.
                const std::string done = describe(target, page);
                const PicturePage burnt = jobs.burnt({t, page});
                if (tiff)
                    tiff->write(burnt);
                else
                    PageWriter::writeSingle(burnt, target.format, target.pageOutput(page));
                progress.pageDone(done);
            }
            if (tiff) {
                // The TIFF must be complete before commit() puts it in the output's place.
                tiff->close();
                file->commit();
            }
        } catch (const CliFailure& failure) {
            // The progress display is interrupted first, so that the message does not land in the
            // middle of it.
            progress.interrupt();
            report(failure);
            allOk = false;
        }
    }
    return allOk;
}

// In worker processes, one job a page; the pages of a TIFF are joined here afterwards.
bool burnInWorkers(const std::vector<BurnTarget>& targets, PageJobs& jobs, ProgressDisplay& progress, int workers)
{
    std::vector<BurnJob> list;
    std::vector<size_t> firstJob; // of each target
    const BurnTarget* firstTiff = nullptr;
    for (size_t t = 0; t < targets.size(); ++t) {
        // Jobs are numbered across all targets. With targets of 3 and 2 pages this holds 0 and 3,
        // so the second page of the second target is job 3 + 1 = 4.
        firstJob.push_back(list.size());
        for (int page : targets[t].pages)
            list.push_back({t, page});
        if (!firstTiff && targets[t].format == PictureFormat::Tiff)
            firstTiff = &targets[t];
    }
    // Stays null when there is no TIFF. It must exist before the workers start, since they write
    // into its folder, and must last until the joining below is over. It is sized for all jobs
    // because pieces are named by job number.
    std::unique_ptr<BurnPieces> pieces;
    if (firstTiff)
        pieces = std::make_unique<BurnPieces>(firstTiff->output, list.size());
    std::vector<bool> failedTarget(targets.size(), false);
    // The first function runs in a worker, where changes to variables are not seen by this
    // process; only its result comes back. The second one notes that result here, where the
    // joining can use it.
    const bool allOk = BurnWorkers::run(
        list.size(), workers,
        [&](size_t j) {
            const BurnJob& job = list[j];
            const BurnTarget& target = targets[job.target];
            // A failure is caught for each page, so the worker's other jobs still run.
            try {
                const PicturePage burnt = jobs.burnt(job);
                if (target.format == PictureFormat::Tiff) {
                    PageWriter::Tiff tiff(pieces->pathOf(j), target.output);
                    tiff.write(burnt);
                    tiff.close();
                } else {
                    PageWriter::writeSingle(burnt, target.format, target.pageOutput(job.page));
                }
                return true;
            } catch (const CliFailure& failure) {
                report(failure);
                return false;
            }
        },
        [&](size_t j, bool ok) {
            if (!ok) {
                failedTarget[list[j].target] = true;
                progress.interrupt();
            }
            // Failed pages are counted as well, so that the display reaches its total.
            progress.pageDone(describe(targets[list[j].target], list[j].page));
        });
    bool joined = true;
    for (size_t t = 0; t < targets.size(); ++t) {
        const BurnTarget& target = targets[t];
        // A TIFF that misses a page is not joined at all, so its output file is not replaced by an
        // incomplete one.
        if (target.format != PictureFormat::Tiff || failedTarget[t])
            continue;
        try {
            ReplacedFile file(target.output);
            PageWriter::Tiff tiff(file.temporaryPath(), target.output);
            // Going by job number restores the page order, whatever order the workers finished in.
            for (size_t k = 0; k < target.pages.size(); ++k)
                tiff.appendPagesOf(pieces->pathOf(firstJob[t] + k));
            tiff.close();
            file.commit();
        } catch (const CliFailure& failure) {
            report(failure);
            joined = false;
        }
    }
    return allOk && joined;
}

} // namespace

int BurnCommand::run(const std::vector<std::string>& words)
{
    // Looked for before the words are parsed, because --serve is not among the options declared
    // below and would be refused. After "--" it is a plain word.
    const auto optionsEnd = std::find(words.begin(), words.end(), "--");
    if (std::find(words.begin(), optionsEnd, "--serve") != optionsEnd)
        return BurnServer::run(words);
    const Arguments args("burn", words, {"-a", "-p", "-o", "-j", "--stamps", "--depth", "--dpi", "--password"}, {"--colour"});
    const int workers = static_cast<int>(args.number(args.value("-j").value_or("1"), "-j", 1, 256));
    // Set before the plan is made, because planning already opens the pictures to count their
    // pages.
    if (const std::optional<double> dpi = BurnPlan::pdfResolution(args))
        PdfReader::setDocumentResolution(*dpi);
    const std::vector<BurnTarget> targets = BurnPlan::from(args);
    size_t pages = 0;
    for (const BurnTarget& target : targets)
        pages += target.pages.size();
    PageJobs jobs(targets, StampLibraryPath::of(args.value("--stamps")));
    bool ok = true;
    {
        ProgressDisplay progress(pages);
        // With a single page there is nothing to share out, so no workers are started.
        ok = workers == 1 || pages <= 1 ? burnHere(targets, jobs, progress)
                                        : burnInWorkers(targets, jobs, progress, workers);
    }
    return ok ? 0 : CliFailure::failed;
}
