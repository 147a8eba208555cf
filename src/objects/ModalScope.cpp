/*
 * Takes a shared reference and the table state at the start, then compares that state with the
 * present one.
 */
#include "objects/ModalScope.h"

#include "objects/AObject.h"

namespace vellum {

ModalScope::ModalScope(AObject& object)
    : object_(object), keepAlive_(object.weak_from_this().lock()), wasInTable_(object.InTable())
{
}

ModalScope::~ModalScope() = default;

bool ModalScope::ObjectRemains() const
{
    return !wasInTable_ || object_.InTable();
}

} // namespace vellum
