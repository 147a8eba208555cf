/*
 * Keeps a picture's pages, their annotations, the container file and the recovery file in step.
 * Edits happen in the layer on screen and count only once recordChange has put a snapshot into the
 * page's history, which is why most operations call it first. A page is unsaved while the current
 * step of its history differs from the state last known to be in the container. A recorded change,
 * undo or redo brings the recovery file up to date, and a completed save or a revert removes it.
 * The writer's separate layer does the file work and the burning of other pages, so the screen is
 * not disturbed.
 */
#include "document/DocumentSession.h"

#include "document/FileDescriptor.h"
#include "Translation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>

namespace {

// Scratch layers take keys apart from those of the sessions on screen.
constexpr int32_t kWriterKeyOffset = 1000;

// Why a container file cannot be written, as the system says it.
std::string writeFailure(const std::string& path) {
    const std::string probe = path + ".probe";
    FILE* file = std::fopen(probe.c_str(), "w");
    if (!file) return std::strerror(errno);
    std::fclose(file);
    ::unlink(probe.c_str());
    // Reached when a file can be created beside the container, so the trouble may be the container
    // itself: it exists but is write-protected.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return std::strerror(EACCES);
    return _("the container could not be written");
}

std::unique_ptr<PageLevels> levelsOf(const DocumentPage& page) {
    if (page.bilevel()) return std::make_unique<PageLevels>(*page.bilevel());
    // Stands in for a page that has neither a bilevel nor an ordinary image, so the result is
    // never null. Being static, it stays alive even if the levels keep a reference to it.
    static const PageImage none;
    return std::make_unique<PageLevels>(page.image() ? *page.image() : none);
}

}  // namespace

std::string DocumentSession::containerPathFor(const std::string& picturePath) {
    // The picture's whole name with the extension added, so that letter.png and
    // letter.tif beside each other keep separate annotations.
    return picturePath + ".vlm";
}

std::unique_ptr<DocumentSession> DocumentSession::open(const std::string& path, int32_t viewWidth, int32_t viewHeight,
                                                       const std::string& stampLibrary, std::string& error,
                                                       int32_t layerKey) {
    auto document = PictureDocument::open(path, error);
    if (!document) return nullptr;
    auto layer = std::make_unique<AnnotationLayer>(layerKey, viewWidth, viewHeight, stampLibrary);
    auto writer = std::make_unique<ContainerWriter>(layerKey + kWriterKeyOffset, stampLibrary);
    if (!layer->valid() || !writer->valid()) {
        error = _("the annotation layer could not be created");
        return nullptr;
    }
    std::unique_ptr<DocumentSession> session(
        new DocumentSession(std::move(document), std::move(layer), std::move(writer), layerKey));
    // The first page is shown before the session is handed out, so a caller never gets one without
    // a current page.
    if (!session->showPage(0, error)) return nullptr;
    return session;
}

// The path is read from document_, because the parameter has been moved from by then. Both
// recovery members are built from containerPath_, so the class must declare document_,
// containerPath_ and these two in that order.
DocumentSession::DocumentSession(std::unique_ptr<PictureDocument> document, std::unique_ptr<AnnotationLayer> layer,
                                 std::unique_ptr<ContainerWriter> writer, int32_t layerKey)
    : document_(std::move(document)),
      layer_(std::move(layer)),
      writer_(std::move(writer)),
      layerKey_(layerKey),
      containerPath_(containerPathFor(document_->path())),
      recovery_(RecoveryFile::own(containerPath_)),
      offered_(RecoveryFile::ownerless(containerPath_)) {}

DocumentSession::PageHistory& DocumentSession::history(int page) {
    auto found = histories_.find(page);
    if (found == histories_.end()) {
        // A page is read from the container when its history is first needed. The same text
        // becomes both the saved state and the first step, so the page starts out unchanged; the
        // step is built before saved is moved away.
        std::string saved = writer_->pageOfFile(static_cast<uint32_t>(page), containerPath_);
        UndoStack steps(saved);
        found = histories_.emplace(page, PageHistory{std::move(saved), std::move(steps)}).first;
    }
    return found->second;
}

bool DocumentSession::showPage(int index, std::string& error) {
    // Must run while pageIndex_ still names the outgoing page, or its last edit would be filed
    // under the wrong one. A negative index means that no page has been shown yet.
    if (pageIndex_ >= 0) recordChange();
    // The copies of the page shown go with it (the document keeps one page decoded).
    levels_.reset();
    const DocumentPage* page = document_->page(index, error);
    if (!page) {
        // The old page stays current when the new one cannot be read, so the levels dropped above
        // are built again for it.
        if (page_) levels_ = levelsOf(*page_);
        return false;
    }
    page_ = page;
    levels_ = levelsOf(*page_);
    pageIndex_ = index;
    layer_->setDocumentResolution(page_->dpiX());
    // Taken from the history and not from the file, so unsaved edits are there again when the
    // person returns to a page.
    if (pageStorable()) layer_->restore(static_cast<uint32_t>(index), history(index).steps.current());
    else layer_->clear();
    layer_->invalidateAll();
    return true;
}

bool DocumentSession::recordChange() {
    // A half-drawn annotation must not become a step of undo, so nothing is recorded until the
    // layer is idle.
    if (!pageStorable() || layer_->creating() || layer_->busy()) return false;
    if (!history(pageIndex_).steps.record(layer_->snapshot(static_cast<uint32_t>(pageIndex_)))) return false;
    updateRecovery();
    return true;
}

bool DocumentSession::canUndo() const {
    // Looks the page up without creating a history, and sees recorded steps only; an edit still
    // pending in the layer does not count until recordChange has run.
    const auto found = histories_.find(pageIndex_);
    return found != histories_.end() && found->second.steps.canUndo();
}

bool DocumentSession::canRedo() const {
    const auto found = histories_.find(pageIndex_);
    return found != histories_.end() && found->second.steps.canRedo();
}

bool DocumentSession::undo() {
    if (!pageStorable() || layer_->busy()) return false;
    // A pending edit becomes a step before the stack moves back. With steps A and B recorded and C
    // only in the layer, C is recorded and B is restored; without this C would be lost.
    recordChange();
    const std::string* state = history(pageIndex_).steps.undo();
    if (!state) return false;
    layer_->restore(static_cast<uint32_t>(pageIndex_), *state);
    updateRecovery();
    return true;
}

bool DocumentSession::redo() {
    if (!pageStorable() || layer_->busy()) return false;
    // Recorded first here as well, since the restore below would overwrite a pending edit.
    recordChange();
    const std::string* state = history(pageIndex_).steps.redo();
    if (!state) return false;
    layer_->restore(static_cast<uint32_t>(pageIndex_), *state);
    updateRecovery();
    return true;
}

// Puts the last recorded step back into the layer, dropping whatever was changed since and not
// recorded.
void DocumentSession::restoreCurrent() {
    if (!pageStorable() || layer_->busy()) return;
    layer_->restore(static_cast<uint32_t>(pageIndex_), history(pageIndex_).steps.current());
}

bool DocumentSession::hasUnsavedChanges() {
    recordChange();
    return !unsavedPages().empty();
}

std::vector<int> DocumentSession::unsavedPages() const {
    std::vector<int> pages;
    // Compared by content and not by a flag, so undoing back to the saved state makes a page
    // unchanged again. Pages without a history were never touched and cannot appear.
    for (const auto& [page, history] : histories_)
        if (history.steps.current() != history.saved) pages.push_back(page);
    return pages;
}

std::vector<int> DocumentSession::pagesChangedElsewhere() {
    recordChange();
    std::vector<int> pages;
    // Reads the file afresh for each page changed here. If the page was loaded as A and is now B,
    // a file that still holds A is no conflict, but one that holds C is.
    for (int page : unsavedPages())
        if (writer_->pageOfFile(static_cast<uint32_t>(page), containerPath_) != histories_.at(page).saved) pages.push_back(page);
    return pages;
}

void DocumentSession::takeTheirs() {
    for (int page : pagesChangedElsewhere()) {
        PageHistory& changed = histories_.at(page);
        // Their state becomes the saved one and is also recorded as a step, so the page no longer
        // counts as unsaved. Pages changed only in this session keep their edits.
        changed.saved = writer_->pageOfFile(static_cast<uint32_t>(page), containerPath_);
        changed.steps.record(changed.saved);
    }
    if (pageStorable()) layer_->restore(static_cast<uint32_t>(pageIndex_), history(pageIndex_).steps.current());
    updateRecovery();
}

DocumentSession::SaveResult DocumentSession::saveIfChanged(std::string* error, bool overwriteOthers) {
    if (!hasUnsavedChanges()) return SaveResult::Unchanged;
    // As editors do for files changed on disk: another program's changes are never
    // replaced unasked.
    if (!overwriteOthers && !pagesChangedElsewhere().empty()) return SaveResult::Conflict;
    for (int page : unsavedPages()) {
        PageHistory& changed = histories_.at(page);
        std::string reason;
        if (writer_->saveToFile(static_cast<uint32_t>(page), changed.steps.current(), containerPath_, reason) < 0) {
            if (error) *error = reason.empty() ? writeFailure(containerPath_) : reason;
            return SaveResult::Failed;
        }
        // Marked page by page, so after a failure the pages already written count as saved and the
        // next attempt goes on with the rest. The recovery file is removed only after the last
        // one.
        changed.saved = changed.steps.current();
    }
    removeRecovery();
    return SaveResult::Saved;
}

bool DocumentSession::saveAs(const std::string& containerPath, std::string& error) {
    if (containerPath == containerPath_) {
        // The person chose this file to be written over.
        if (saveIfChanged(&error, true) == SaveResult::Failed) return false;
        return true;
    }
    recordChange();
    // Every page that holds annotations, as the viewer shows it now.
    std::map<int, std::string> pages;
    const int stored = std::min(pageCount(), kStoredPages);
    for (int page = 0; page < stored; ++page) {
        const auto found = histories_.find(page);
        // Pages without a history come from the old container. All states are gathered in memory
        // before the unlink below, which matters when the two paths are different spellings of one
        // file.
        std::string state = found != histories_.end() ? found->second.steps.current()
                                                      : writer_->pageOfFile(static_cast<uint32_t>(page), containerPath_);
        // Empty pages are left out, so if no page holds annotations no new file is written.
        if (!state.empty()) pages.emplace(page, std::move(state));
    }
    ::unlink(containerPath.c_str());
    for (const auto& [page, state] : pages) {
        std::string reason;
        if (writer_->saveToFile(static_cast<uint32_t>(page), state, containerPath, reason) < 0) {
            error = reason.empty() ? writeFailure(containerPath) : reason;
            return false;
        }
    }
    // recovery_ still belongs to the old path here, so the removal has to come before it is
    // replaced.
    removeRecovery();
    containerPath_ = containerPath;
    recovery_ = RecoveryFile::own(containerPath_);
    // What was just written is now the saved state of each page; the undo steps survive the change
    // of file.
    for (auto& [page, history] : histories_) history.saved = history.steps.current();
    return true;
}

void DocumentSession::revert() {
    // With the histories gone, the call to history below reads the page from the container again.
    // The undo steps of all pages go with them.
    histories_.clear();
    removeRecovery();
    if (pageStorable()) layer_->restore(static_cast<uint32_t>(pageIndex_), history(pageIndex_).steps.current());
}

// The container file as the library holds it in memory (the text-mode reading rules:
// every CR dropped, 0x1A ends the data).
std::string DocumentSession::containerText() const {
    std::string text;
    // Read after every change: a FIFO put in its place must not stop the window, and a
    // file larger than any container (which the library does not load either) is not read.
    const FileDescriptor file(::open(containerPath_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    // A missing file counts as an empty container. The type and size are asked of the open
    // descriptor, so they describe the very file that is read.
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uint64_t>(info.st_size) > RecoveryFile::kMaxBytes)
        return text;
    text.reserve(static_cast<size_t>(info.st_size));
    char chunk[16384];
    ssize_t got = 0;
    // An interrupted read gives -1 and is tried again; the inner loop then has nothing to do.
    while ((got = ::read(file.get(), chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR)) {
        for (ssize_t i = 0; i < got; ++i) {
            if (chunk[i] == '\x1A') return text;
            if (chunk[i] != '\r') text.push_back(chunk[i]);
        }
    }
    return text;
}

void DocumentSession::removeRecovery() { recovery_.remove(); }

void DocumentSession::updateRecovery() {
    const std::vector<int> changed = unsavedPages();
    // Undoing back to the saved state ends up here too, so no recovery file is left when there is
    // nothing to recover.
    if (changed.empty()) {
        recovery_.remove();
        return;
    }
    std::string error;
    // An empty result means every page is now empty: an empty recovery file says so.
    recovery_.write(withUnsavedPages(containerText()), error);
}

std::string DocumentSession::withUnsavedPages(std::string container) {
    // Each round works on the result of the one before, so pages without changes keep what the
    // container text holds for them.
    for (int page : unsavedPages()) container = writer_->putPage(container, static_cast<uint32_t>(page), histories_.at(page).steps.current());
    return container;
}

int DocumentSession::recover(const std::string& container) {
    // Empty pages count here: one that is empty in the recovery file means that its annotations
    // had been deleted.
    const int pages = takePages(container, true);
    // Kept in this viewer's file first: a crash in between leaves the changes somewhere.
    if (offered_) offered_->remove();
    offered_.reset();
    return pages;
}

int DocumentSession::takePages(const std::string& container, bool emptyPagesCount) {
    int pages = 0;
    const int stored = std::min(pageCount(), kStoredPages);
    for (int page = 0; page < stored; ++page) {
        std::string state = writer_->pageOfContainer(static_cast<uint32_t>(page), container);
        // An empty container shows what a page without annotations looks like as a snapshot; a
        // page that matches it is skipped, so taking in another container does not wipe pages that
        // it lacks.
        if (!emptyPagesCount && state == writer_->pageOfContainer(static_cast<uint32_t>(page), std::string())) continue;
        PageHistory& pageHistory = history(page);
        // Counts only pages that differ from their saved state and gave a new step, so taking in a
        // container equal to the file returns 0.
        if (state != pageHistory.saved && pageHistory.steps.record(std::move(state))) ++pages;
    }
    if (pageStorable()) layer_->restore(static_cast<uint32_t>(pageIndex_), history(pageIndex_).steps.current());
    updateRecovery();
    return pages;
}

int DocumentSession::takeIn(const std::string& container) {
    // The layer is restored at the end of takePages, which would drop an edit not yet recorded.
    recordChange();
    return takePages(container, false);
}

std::string DocumentSession::annotationsText() {
    recordChange();
    return withUnsavedPages(containerText());
}

std::vector<std::string> DocumentSession::pageSnapshots() {
    // Read once for all pages. Each snapshot's place in the result is its page number, so pages
    // without annotations keep their entry.
    const std::string container = containerText();
    std::vector<std::string> pages;
    const int stored = std::min(pageCount(), kStoredPages);
    pages.reserve(static_cast<size_t>(std::max(stored, 0)));
    for (int page = 0; page < stored; ++page) {
        const auto found = histories_.find(page);
        pages.push_back(found != histories_.end() ? found->second.steps.current()
                                                  : writer_->pageOfContainer(static_cast<uint32_t>(page), container));
    }
    return pages;
}

void DocumentSession::declineRecovery() {
    if (offered_) offered_->remove();
    offered_.reset();
}

std::string DocumentSession::putRecoveryAside(std::string& error) {
    if (!offered_) return {};
    const std::string aside = offered_->putAside(error);
    // A file that cannot be moved stays where it is, untouched.
    if (!aside.empty()) offered_.reset();
    return aside;
}

// Burns from the layer on screen, so an edit that is not yet recorded is included.
std::optional<PageImage> DocumentSession::burnPage() { return layer_->burn(*page_); }

std::optional<PageImage> DocumentSession::burntPage(int index, std::string& error) {
    if (index == pageIndex_) recordChange();
    // Declared out here because page points into it until the burn is done.
    std::optional<DocumentPage> decoded;
    const DocumentPage* page = nullptr;
    if (index == pageIndex_) {
        page = page_;
    } else {
        decoded = document_->decode(index, error);
        if (!decoded) return std::nullopt;
        page = &*decoded;
    }
    // The layer out of sight has never been painted: lines burn with their pens at zoom 1.
    if (index < kStoredPages) {
        const auto found = histories_.find(index);
        const std::string state = found != histories_.end() ? found->second.steps.current()
                                                            : writer_->pageOfFile(static_cast<uint32_t>(index), containerPath_);
        writer_->layer().restore(static_cast<uint32_t>(index), state);
    } else {
        writer_->layer().clear();
    }
    std::optional<PageImage> burnt = writer_->layer().burn(*page);
    // Cleared whether or not the burn succeeded, since the layer is expected to be empty between
    // calls.
    writer_->layer().clear();
    if (!burnt) {
        error = _("the page could not be burnt (out of memory)");
        return std::nullopt;
    }
    burnt->setResolution(page->dpiX(), page->dpiY());
    return burnt;
}
