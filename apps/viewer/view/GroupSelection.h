#pragma once
// Several annotations selected together (Shift+click, a band dragged over empty page,
// Ctrl+A) beside the library's own selection of one: the viewer moves, deletes and
// copies them as one change. Members are the library's indices; a group has two or more.
#include <vellum/host.h>

#include <cstdint>
#include <vector>

class GroupSelection {
public:
    bool active() const { return members_.size() >= 2; }
    const std::vector<int32_t>& members() const { return members_; }
    bool contains(int32_t index) const;
    void clear() { members_.clear(); }
    void set(std::vector<int32_t> indices);
    // Shift+click on an annotation: it joins, or leaves when it is a member; the library's
    // selection (`primary`, -1 for none) is the first member of a new group, so that a
    // click then a Shift+click select two. What is left may be one annotation or none:
    // the caller hands that back to the library.
    void toggle(int32_t index, int32_t primary);
    // The annotations whose boxes lie wholly inside the band (document units, right and
    // bottom excluded), bottom of the z-order first.
    static std::vector<int32_t> inside(const std::vector<VellumAnnotationInfo>& annotations, const VellumRect& band);

private:
    std::vector<int32_t> members_;
};
