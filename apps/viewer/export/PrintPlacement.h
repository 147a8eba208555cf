#pragma once
// Where a printed page goes on the paper: at its own size (from its resolution) when it
// fits the printable area, else reduced to fit keeping its proportions; centred on the
// paper both ways, as far as the printable area lets it (margins may differ).
struct PrintPlacement {
    // In points: the paper's size, and its printable area's corner and size on it.
    struct Paper {
        double width = 0, height = 0;
        double areaLeft = 0, areaTop = 0, areaWidth = 0, areaHeight = 0;
    };

    double x = 0, y = 0;           // the page's top left corner, from the printable area's
    double width = 0, height = 0;  // the page as printed, in points
    double scaleX = 1, scaleY = 1;  // points a page pixel

    // `dpiX`, `dpiY` above 0; an empty page or area gives the page at its size at 0, 0.
    static PrintPlacement place(int pixelsWide, int pixelsHigh, double dpiX, double dpiY, const Paper& paper);
};
