/*
 * Holds the texts of the command line's help and lays them out in two ways: as plain text for the
 * terminal and as a roff manual page. Both are made from one table of commands and one general
 * text, so a change there reaches both. find() looks up an entry, of() prints that entry or, for
 * null, the general help, and manualPage() walks the whole table. The layout is read from the
 * texts themselves: blank lines part paragraphs, and lines that start with two spaces are option
 * lists.
 */
#include "HelpText.h"

#include <array>
#include "TextLines.h"
#include "TextStream.h"

namespace {

// The order here is the order of the command list and of the manual page. A synopsis holds one
// form per line. A summary has no full stop, because of() adds one. In a description a paragraph
// is one long line, and two leading spaces make a line an option. Hyphens need no roff escapes
// here, since roffEscape() adds them. The count in the type must match the entries: an extra entry
// does not compile, but a missing one leaves an entry without texts that the loops still visit.
constexpr std::array<CommandHelp, 10> commands{{
    {"list", "vellum list CONTAINER [--json]\nvellum info CONTAINER [--json]",
     "show the pages of a container and each page's annotations",
     "Prints every page of CONTAINER in directory order (page 1 is the document's first page) and, for each annotation, its index (as loading numbers "
     "them: 0, 1, 2, ...), its kind, its box in document units, its colours (#RRGGBB) and its text, picture or "
     "stamp name. Records whose tag names no kind are shown as passed over.\n\n"
     "  --json  the same as one JSON document on standard output; its \"page\" is the container's page number, "
     "from 0 for the first page, whatever the numbering of the command line"},
    {"records", "vellum records CONTAINER [-p PAGE]",
     "print the records of a page as they are stored",
     "Prints the records of PAGE (every page when -p is not given) one a line, as \"[TAG] payload\". The bytes "
     "0x07 and 0x01 of the payloads are shown as \\a and \\x01, a backslash as \\\\.\n\n"
     "  -p PAGE  the page, 1 to 100"},
    {"check", "vellum check CONTAINER [--strict]",
     "validate a container's header, directory and records",
     "Reads CONTAINER as the library does and reports every fault with its offset (characters of the "
     "container in memory, one per line end): a damaged header, directory lines that are not 25 characters or "
     "whose blocks lie outside the container, pages listed twice, records without a length, with a wrong length, "
     "an unknown or empty tag, or payloads that lack values of their kind.\n\n"
     "Values that load but that a kind cannot draw as meant are warnings: a negative width or height, a colour "
     "above 0xFFFFFF, a point count other than the points given, and a picture that cannot be found (a relative "
     "picture path is taken from the container's folder; one that names nothing is looked for by its file name "
     "beside the container). Exit status 0 when the container is sound, warnings or not; 1 when it is damaged "
     "or cannot be read.\n\n"
     "  --strict  exit status 1 for warnings too"},
    {"pages", "vellum pages CONTAINER remove PAGE\nvellum pages CONTAINER insert PAGE\n"
              "vellum pages CONTAINER exchange PAGE PAGE\nvellum pages CONTAINER copy PAGE DESTINATION DESTINATION_PAGE",
     "remove, insert, exchange or copy pages of a container",
     "Follows a change of the document's pages, numbered from 1 as the document's pages are. remove: the annotations of PAGE go and the pages behind it move one "
     "forward (removing the only page deletes the file). insert: the pages from PAGE on move one back, PAGE is then "
     "free. exchange: the two pages swap their annotations. copy: PAGE of CONTAINER is copied to DESTINATION_PAGE of "
     "the container DESTINATION (which must exist), whose pages from there on move one back."},
    {"add", "vellum add CONTAINER -p PAGE KIND VALUE...",
     "add one annotation to a page",
     "Loads PAGE of CONTAINER (none yet is fine), adds one annotation made from the values through the library's "
     "creation functions, saves the page and prints the annotation's index. The container's lock is held from "
     "loading to saving, so that other writers' changes are kept; while another writer holds it, vellum says so "
     "and waits (a minute at most). Positions and sizes are document "
     "units; colours are #RRGGBB, 0xBBGGRR or a number; pen styles, fill modes and patterns are the numbers "
     "records carry. Values in brackets may be left out from the end.\n\n"
     "  rectangle X Y WIDTH HEIGHT [PENWIDTH PENSTYLE FILLMODE PATTERN FORE BACK]\n"
     "  ellipse   X Y WIDTH HEIGHT [PENWIDTH PENSTYLE FILLMODE PATTERN FORE BACK]\n"
     "  hilite    X Y WIDTH HEIGHT [COLOUR]\n"
     "  line      X1 Y1 X2 Y2 [PENWIDTH PENSTYLE COLOUR]\n"
     "  pointer   X1 Y1 X2 Y2 [PENWIDTH PENSTYLE COLOUR]\n"
     "  polyline  PENWIDTH PENSTYLE COLOUR X,Y...\n"
     "  freehand  PENWIDTH PENSTYLE COLOUR X,Y...\n"
     "  polygon   PENWIDTH PENSTYLE FILLMODE PATTERN FORE BACK X,Y...\n"
     "  image     X Y WIDTH HEIGHT BACK PICTURE\n"
     "  label     X Y WIDTH HEIGHT COLOUR TEXTBACK TEXTCOLOUR FACE FONTHEIGHT TEXT\n"
     "  notes     X Y WIDTH HEIGHT COLOUR TEXTBACK TEXTCOLOUR FACE FONTHEIGHT TEXT\n"
     "  stamp     X Y NAME\n\n"
     "  -p PAGE          the page, 1 to 100\n"
     "  --stamps LIBRARY the stamp library that stamps are taken from (the viewer's, stamps.txt beside the "
     "settings, when not given, or the built-in set while there is none); a stamp NAME that it does not hold is refused with the names it holds"},
    {"export", "vellum export CONTAINER --json [-o OUT]\nvellum export CONTAINER -p PAGE --svg [--picture PICTURE] [-o OUT]\n"
               "vellum export DOCUMENT --pdf OUT.pdf [--flatten] [-a CONTAINER] [PDF OPTIONS]\n"
               "vellum export DOCUMENT --xfdf OUT.xfdf [-a CONTAINER] [PDF OPTIONS]",
     "write a container as JSON, a page's annotations as SVG, or a document's as PDF or XFDF annotations",
     "--json writes every page and record of CONTAINER as JSON: {\"format\": \"vellum-container\", \"version\": 1, "
     "\"pages\": [{\"page\": N, \"records\": [{\"tag\": T, \"payload\": P}]}]}, in directory order. N is the "
     "container's page number as its directory holds it, from 0 for the first page (page 1 of the command line), "
     "whatever the numbering of the command line, so that a JSON document means one thing to every reader. Payload bytes "
     "are characters of the library's code page (the settings file's [Vellum] CODEPAGE; Windows-1252 unless it "
     "names another, its five undefined bytes as the control characters U+0081, U+008D, U+008F, U+0090, "
     "U+009D), so that vellum import gives back the same container byte for byte; a page whose records "
     "do not frame back exactly is written whole as {\"page\": N, \"block\": B}. For readers each record also "
     "has \"record\" (its text, \"[TAG]payload\"), and a record of a known kind \"kind\" and \"fields\", its values "
     "by name (\"x\", \"y\", \"width\", \"height\", \"pen-width\", \"fore\", \"points\", \"text\", ...; colours "
     "as \"#RRGGBB\"); import reads only \"tag\" and \"payload\".\n\n"
     "--svg draws the annotations of PAGE as SVG over nothing, in document units, for a browser; sized to the "
     "page of PICTURE (its pixels) when --picture names it, else to the annotations' extent.\n\n"
     "--pdf writes DOCUMENT (a PDF, or a TIFF, PNG or JPEG picture, whose pages become PDF pages at their own "
     "resolution: 1-bit pages CCITT G4, colour pages JPEG or Flate) with the annotations of CONTAINER "
     "(DOCUMENT.vlm unless -a is given) as standard PDF annotations that other readers show and edit, each with its "
     "appearance drawn as the burn draws it. --flatten draws them into the pages instead. A signed PDF is refused; "
     "OUT is never DOCUMENT or CONTAINER. --xfdf writes the same annotations as an XFDF file instead.\n\n"
     "  -o OUT  the file to write (standard output when not given)\n"
     "  -p PAGE the page to draw, 1 to 100\n"
     "  --picture PICTURE  the page picture whose size the SVG takes\n\n"
     "PDF options (export and import):\n"
     "  --author NAME   the author named in each annotation (the login name when not given)\n"
     "  --no-author     no author\n"
     "  --dpi DPI       the resolution a PDF's pages are annotated at (150, as the viewer shows them)\n"
     "  --password PW   a PDF's user or owner password, else $VELLUM_PDF_PASSWORD (a command line is seen by every "
     "user of the machine in its list of processes, the environment only by the same user)\n"
     "  --stamps LIBRARY the stamp library that stamps are drawn from"},
    {"import", "vellum import JSON -o CONTAINER\nvellum import --pdf IN.pdf -o CONTAINER [PDF OPTIONS]\n"
               "vellum import --xfdf IN.xfdf [--document DOCUMENT] -o CONTAINER [PDF OPTIONS]",
     "write a container from the JSON of vellum export, or from a PDF's or XFDF file's annotations",
     "Reads JSON (\"-\" for standard input) as vellum export --json writes it and writes the container that it "
     "describes to CONTAINER (replacing it whole, under the container's lock), in the library's layout. Nothing is "
     "written when the container would not read back as given: texts holding a carriage return, the byte 0x1A or "
     "a NUL, an empty tag or one holding a closing bracket, a block whose reading loses records, a page listed "
     "twice, more than 100 pages or more than 256 MiB.\n\n"
     "--pdf takes in the Square, Circle, Line, PolyLine, Polygon, Ink, Highlight, FreeText, Text and Stamp "
     "annotations of IN.pdf, made by any reader, as annotations of the matching kind on the matching page; what "
     "Vellum wrote and nobody changed comes back byte for byte, what another reader changed is rebuilt from the "
     "standard keys. Other annotations (links, form fields, attachments) are counted and left alone. --xfdf does "
     "the same for an XFDF file, its pages placed by DOCUMENT, else by the page sizes Vellum wrote into it, else by "
     "the document it names beside it. Nothing is written when no annotation is taken in.\n\n"
     "  -o CONTAINER  the container file to write\n"
     "  --document DOCUMENT  the PDF or picture an XFDF file's annotations belong to\n"
     "  PDF OPTIONS  as vellum help export lists them"},
    {"burn", "vellum burn PICTURE... [-a CONTAINER] [-p PAGES] -o OUT [-j N] [--colour | --depth keep|colour] [--dpi DPI] "
             "[--password PW]\n"
             "vellum burn --serve [-p PAGES] [--colour | --depth keep|colour] [--dpi DPI] [--password PW]",
     "burn the annotations into the pictures",
     "Draws each page's annotations into the page (as HardDrawAnnotation does) and writes the result. PNG, JPEG, "
     "TIFF and PDF are read; a multi-page TIFF gives a multi-page TIFF with the pages' resolution, CCITT G4 for 1-bit "
     "pages and LZW otherwise. A PDF's pages are drawn in colour at 150 dpi, as the viewer shows them, or at --dpi "
     "(the resolution the viewer was given with --pdf-dpi when the annotations were made, since they keep to the "
     "page's pixels); an encrypted PDF opens with --password, a damaged one is refused, as is a page past the library's bitmaps (32767 pixels "
     "a side, 2^28 pixels). The format written follows OUT's extension (.png, .jpg, .jpeg, .tif, .tiff); a "
     "single-page format with several pages gets the page number before the extension (OUT-1.png, OUT-2.png). "
     "PNG and JPEG are burnt in colour: a 1-bit page becomes a colour page before its annotations are drawn, so "
     "that a yellow highlight stays yellow. A TIFF keeps each page's depth (annotations on a 1-bit page are drawn "
     "at one bit, as the library burns them) unless --colour is given. "
     "The container is PICTURE.vlm beside the picture, as the viewer keeps it; a picture without one is written "
     "unchanged. Pages past 100 have no annotations. The pictures of image records are read "
     "from the container's folder when their path is relative (not from the folder vellum runs in), and by their "
     "file name beside the container when the stored path names nothing.\n\n"
     "Each output is written beside its file and renamed over it: it holds the old picture or the whole new one. "
     "A burn ended by SIGINT, SIGTERM or SIGHUP stops its workers and removes what it had half written; after a "
     "SIGKILL the next burn of that output does. Two pages bound for one file, or an output that is one of the "
     "PICTUREs, are refused before anything is written. Any number of workers writes the same bytes.\n\n"
     "  -a CONTAINER the container (one PICTURE only)\n"
     "  -p PAGES     the pages to write, from 1: 1,3,6-10 (all when not given)\n"
     "  -o OUT       the picture to write; with several PICTUREs a folder, each written under its own name\n"
     "  -j N         N worker processes (1 when not given)\n"
     "  --colour     1-bit pages burnt in colour into a TIFF too (as --depth colour)\n"
     "  --depth keep|colour  keep: every page at its own depth, whatever the format; colour: 1-bit pages in colour\n"
     "  --stamps LIBRARY  the stamp library of the stamps (the viewer's when not given, or the built-in set while there is none)\n"
     "  --dpi DPI    the resolution a PDF's pages are drawn at, 18 to 2400 (150 when not given)\n"
     "  --password PW  an encrypted PDF's user or owner password, else $VELLUM_PDF_PASSWORD, as export takes it\n"
     "  --serve      burn the requests read from standard input, one after another (below)\n\n"
     "On a terminal a progress bar shows the pages done, the pages a second and the time left; otherwise one "
     "line is written per page.\n\n"
     "With --serve (and no PICTURE, -a, -o or -j) the tool stays running for a program that burns document after "
     "document, such as a cluster's worker, so that each document does not pay for starting the tool. Each "
     "request on standard input is PICTURE NUL OUT NUL and is burnt as vellum burn PICTURE -o OUT with the "
     "options given would be; its answer on standard output is a line \"STATUS LENGTH\" followed by the LENGTH "
     "bytes that burn wrote to standard error, STATUS being the exit status it would have ended with. The tool "
     "ends with status 0 at the end of its input."},
    {"pack", "vellum pack CONTAINER", "copy a container's pictures beside it, so that its folder can be sent on",
     "Copies the picture of every image record of CONTAINER into the container's folder (replacing a file of "
     "that name whole) and changes the records to the picture's file name, under the container's lock. Pictures "
     "are found as burn and check find them: a relative path from the container's folder, a path that names "
     "nothing by its file name beside the container. Two different pictures of one file name are refused before "
     "anything is copied. A picture that is not found is named on standard error and its records keep their "
     "path (exit status 1)."},
    {"help", "vellum help [COMMAND]\nvellum COMMAND --help\nvellum --man", "show the help of a command, or the manual page",
     "Shows the arguments of COMMAND (every command takes --help and -h as well), or the list of commands. A "
     "mistyped command, kind or option is answered with the nearest one (did you mean ...?). --man writes this "
     "manual in roff."},
}};

// Shown by of() as it stands and by manualPage() line by line, where the blank lines become
// paragraph breaks. It should stay prose: the manual's loop over this text opens no .nf block, so
// list lines would be filled like a paragraph.
constexpr const char* overviewText =
    "vellum: annotations of scanned documents from the command line, over the Vellum library.\n\n"
    "Containers hold the annotations of up to 100 pages of a document, in the text format the library writes.\n\n"
    "Pages are numbered from 1, as the viewer shows them and as PDF readers, qpdf and pdftoppm count them: page 1 "
    "is the document's first page, a container keeps pages 1 to 100. --zero-based, given to any command (before "
    "it or among its options), numbers pages from 0 instead, as a container's directory stores them (0 to 99), in "
    "what the command takes and in what it prints, for command lines written for that numbering. Without it page 0 "
    "is a wrong command line, so that such a command line fails instead of reaching another page. JSON (list "
    "--json, export --json, import) always holds the container's page numbers, from 0.\n\n"
    "Errors name the file and what is wrong, on standard error; the exit status is 0 on success, "
    "1 on a failure and 2 for a wrong command line. Only regular files are read. Files written are replaced "
    "whole (written beside the file, then renamed over it), through symbolic links to the file they name; a "
    "name that holds a device, a FIFO or a folder is refused.";

// Every command that takes or prints pages says how to number them from 0.
std::string descriptionOf(const CommandHelp& command)
{
    // A std::string, so that the tests below compare characters; comparing the table's name with a
    // literal directly would compare pointers.
    const std::string name = command.name;
    // A new command gets the --zero-based line unless it is named here, so one that neither takes
    // nor prints a page has to be added.
    if (name == "help" || name == "pack")
        return command.description;
    // The blank line and the two leading spaces matter: they make the added line an option list of
    // its own, even after a description that ends in prose.
    return std::string(command.description)
           + "\n\n  --zero-based  pages numbered from 0, as a container's directory holds them (vellum help says more)";
}

// "  -x  text" and "  word  text" lines are option lists; everything else is prose.
bool isListLine(const std::string& line) { return line.size() > 2 && line[0] == ' ' && line[1] == ' '; }

// Works through one line character by character, so that a backslash put in for a hyphen is not
// escaped again: "--json" becomes "\-\-json". The text must be a single line, because a leading
// dot is looked for at its start and not after a line feed.
std::string roffEscape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // In roff a backslash starts an escape, and \e prints the backslash itself: "\a" becomes
        // "\ea". The \- below prints a minus as options need it, where a bare hyphen may be set as
        // a typographic one.
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out.push_back(c);
    }
    // A dot or an apostrophe at the start of a line makes roff take the line for a request instead
    // of text. The zero-width \& in front prevents that and prints nothing. It goes in after the
    // loop, which would otherwise turn its backslash into \e.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

} // namespace

// Compares whole names, case included, so "List" or "lis" gives null. The pointer leads into the
// constant table and stays valid for the whole run. of() takes null as the request for the general
// help, so a caller that wants to tell a mistyped command apart has to test the result first.
const CommandHelp* HelpText::find(std::string_view command)
{
    // info has no entry of its own; its form is the second line of the synopsis of list.
    if (command == "info")
        command = "list";
    for (const CommandHelp& help : commands)
        if (command == help.name)
            return &help;
    return nullptr;
}

// Lines are not wrapped here: a paragraph goes out as the one long line it is in the table.
std::string HelpText::of(const CommandHelp* command)
{
    TextStream out;
    if (!command) {
        out << "usage: vellum COMMAND [ARGUMENTS]\n\n" << overviewText << "\n\ncommands:\n";
        for (const CommandHelp& help : commands) {
            std::string name = help.name;
            // Pads the name so that the summaries line up: "add" gets six spaces, and with the two
            // in front each summary starts after 11 characters. resize() also cuts, so a name of
            // more than 9 characters would lose its end, and one of exactly 9 would touch its
            // summary.
            name.resize(9, ' ');
            out << "  " << name << help.summary << "\n";
        }
        out << "\nvellum COMMAND --help shows the arguments of a command.\n";
        return out.str();
    }
    out << "usage: ";
    TextLines synopsis(command->synopsis);
    bool first = true;
    // The seven spaces are as wide as "usage: ", which puts later forms under the first. The flag
    // is cleared in the loop's step, after the body, so just the first line goes without them.
    for (std::string line; std::getline(synopsis, line); first = false)
        out << (first ? "" : "       ") << line << "\n";
    out << "\n" << command->summary << ".\n\n" << descriptionOf(*command) << "\n";
    return out.str();
}

// Synopses, the general text and descriptions pass through roffEscape() line by line, while the
// requests around them are written as they are. Escaping a finished line instead would put \&
// before its request, and roff would print the request as text.
std::string HelpText::manualPage()
{
    TextStream out;
    // The date of .TH is empty, so the output depends on the texts alone. The hyphen after the
    // name is escaped by hand, since this literal does not pass through roffEscape().
    out << ".TH VELLUM 1 \"\" \"Vellum\" \"User Commands\"\n.SH NAME\nvellum \\- "
        << "annotations of scanned documents from the command line\n.SH SYNOPSIS\n";
    for (const CommandHelp& help : commands) {
        TextLines synopsis(help.synopsis);
        // Roff joins neighbouring lines of text into one paragraph; .br before each form starts it
        // on a new line.
        for (std::string line; std::getline(synopsis, line);)
            out << ".br\n" << roffEscape(line) << "\n";
    }
    out << ".SH DESCRIPTION\n";
    TextLines overview(overviewText);
    // Each paragraph of the text is one line, so .PP for the empty lines between them is all the
    // structure it needs.
    for (std::string line; std::getline(overview, line);)
        out << (line.empty() ? ".PP" : roffEscape(line)) << "\n";
    out << ".SH COMMANDS\n";
    for (const CommandHelp& help : commands) {
        // The name goes in unescaped, which works for names of plain letters; one with a hyphen
        // would need roffEscape().
        out << ".SS " << help.name << "\n";
        TextLines synopsis(help.synopsis);
        // .B sets its line in bold, and the .br after it keeps the next form from running on.
        for (std::string line; std::getline(synopsis, line);)
            out << ".B " << roffEscape(line) << "\n.br\n";
        out << ".PP\n";
        TextLines description(descriptionOf(help));
        // True while a .nf block is open, in which roff keeps line breaks as written. Each .nf has
        // to be met by a .fi, or the text after it, on into the next command, would stay unfilled.
        bool inList = false;
        // For check, the --strict line opens .nf, the blank line after it gives .fi and .PP, the
        // --zero-based line opens .nf again, and the end of the text closes it below the loop.
        for (std::string line; std::getline(description, line);) {
            if (line.empty()) {
                out << (inList ? ".fi\n" : "") << ".PP\n";
                inList = false;
            } else if (isListLine(line)) {
                // Opened only at the first line of a run; the next list lines go into the same
                // block. A list may follow prose without a blank line, as the one under "PDF
                // options" in export does.
                if (!inList)
                    out << ".nf\n";
                inList = true;
                out << roffEscape(line) << "\n";
            } else {
                // Prose straight after a list line does not close the block and would be set
                // unfilled until the next blank line, so the table keeps a blank line between a
                // list and the prose after it.
                out << roffEscape(line) << "\n";
            }
        }
        // A list that runs to the end of the text meets no blank line to close it. This happens
        // for each command that gets the --zero-based line, since descriptionOf() puts it last.
        if (inList)
            out << ".fi\n";
    }
    // These literals bypass roffEscape(), so the hyphens of --password are escaped by hand, and a
    // line may start with a dot only when it is a request. The exit statuses are also given in
    // overviewText, and both have to change together. .TP takes the next line as a tag, here the
    // variable's name, and indents the text after it.
    out << ".SH EXIT STATUS\n0 on success, 1 on a failure, 2 for a wrong command line.\n"
        << ".SH FILES\n.I PICTURE.vlm\nthe container of a picture's annotations, beside the picture.\n"
        << ".SH ENVIRONMENT\n.TP\n.B VELLUM_PDF_PASSWORD\nan encrypted PDF's password when \\-\\-password is not given.\n";
    return out.str();
}
