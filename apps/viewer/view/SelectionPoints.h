#pragma once
// Where to press to select an annotation, in document units: points on its outline
// (which select every kind, filled or not) first, then points inside it. The library
// decides which of them selects what; these are the places worth asking about, so that
// an annotation partly covered by others is still found where it shows.
#include "access/AnnotationSummary.h"

#include <utility>
#include <vector>

class SelectionPoints {
public:
    using Point = std::pair<long, long>;

    static std::vector<Point> candidates(const AnnotationSummary::Item& item);
    // A point near `selecting` (a point that selects the annotation) where a right press
    // opens its menu: for a polygon, one inside its outline (its body), elsewhere
    // `selecting` itself.
    static Point menuPoint(const AnnotationSummary::Item& item, Point selecting);
    // Even-odd rule, as the library's polygon regions.
    static bool insidePolygon(const std::vector<Point>& nodes, double x, double y);
};
