/*
 * Registers an ATK object type with GObject and keeps the annotation's C++ data in a separately
 * allocated State. type() registers the type on first use, create() makes and fills an instance,
 * and ATK then calls the functions installed by initClass and initComponent, which read that
 * State. setSelected and retire change the State first and signal afterwards, so a listener that
 * queries the object sees the new values. Retirement is final: a defunct object cannot be selected
 * again and gives no extents.
 */
#include "access/AnnotationAccessible.h"

#include <new>

namespace {

struct State {
    AnnotationAccessible::ExtentsSource extents;
    int index = 0;
    bool selected = false;
    bool defunct = false;
};

// GObject casts between this struct and AtkObject by address, so parent has to stay the first
// member. GObject allocates the memory without running C++ constructors, which is why the State
// with its std::function sits behind a pointer.
struct Instance {
    AtkObject parent;
    State* state;  // made in init, destroyed in finalize
};

struct InstanceClass {
    AtkObjectClass parent;
};

GType registeredType = 0;
gpointer parentClass = nullptr;

// The cast is unchecked: the object must be an instance of type(). The public functions test that
// before they come here.
State& stateOf(gpointer object) { return *reinterpret_cast<Instance*>(object)->state; }

void initInstance(GTypeInstance* instance, gpointer) { reinterpret_cast<Instance*>(instance)->state = new State(); }

// The State goes first, then the parent class's finalize has to run, or what AtkObject and GObject
// hold would not be released.
void finalize(GObject* object) {
    delete reinterpret_cast<Instance*>(object)->state;
    G_OBJECT_CLASS(parentClass)->finalize(object);
}

gint indexInParent(AtkObject* object) { return stateOf(object).index; }

// The parent's function supplies the set, and the caller receives that reference. A retired object
// returns early, so it never claims to be visible or selectable as well as defunct.
AtkStateSet* refStateSet(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(parentClass)->ref_state_set(object);
    const State& state = stateOf(object);
    if (state.defunct) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    for (AtkStateType type : {ATK_STATE_VISIBLE, ATK_STATE_SHOWING, ATK_STATE_SELECTABLE, ATK_STATE_FOCUSABLE, ATK_STATE_ENABLED,
                              ATK_STATE_SENSITIVE})
        atk_state_set_add_state(states, type);
    if (state.selected) {
        atk_state_set_add_state(states, ATK_STATE_SELECTED);
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
    return states;
}

// Extents are unknown in three cases: the object is retired, it has no source, or the source
// returns nullopt. A caller may pass null for values it does not want.
void getExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coordinates) {
    const State& state = stateOf(component);
    std::optional<AnnotationAccessible::Extents> extents;
    if (!state.defunct && state.extents) extents = state.extents(coordinates);
    // ATK's way to say the extents are not known.
    const AnnotationAccessible::Extents shown = extents.value_or(AnnotationAccessible::Extents{-1, -1, -1, -1});
    if (x) *x = shown.x;
    if (y) *y = shown.y;
    if (width) *width = shown.width;
    if (height) *height = shown.height;
}

void initComponent(gpointer interface, gpointer) { static_cast<AtkComponentIface*>(interface)->get_extents = getExtents; }

// parentClass is stored here, before any instance exists, because finalize and refStateSet chain
// up through it.
void initClass(gpointer klass, gpointer) {
    parentClass = g_type_class_peek_parent(klass);
    G_OBJECT_CLASS(klass)->finalize = finalize;
    ATK_OBJECT_CLASS(klass)->get_index_in_parent = indexInParent;
    ATK_OBJECT_CLASS(klass)->ref_state_set = refStateSet;
}

}  // namespace

// GObject accepts a type name once, so the result is kept for later calls. The component interface
// is added before g_object_new can create the first instance.
GType AnnotationAccessible::type() {
    if (registeredType == 0) {
        const GTypeInfo info = {sizeof(InstanceClass), nullptr, nullptr, initClass, nullptr, nullptr,
                                sizeof(Instance),      0,       initInstance, nullptr};
        registeredType = g_type_register_static(ATK_TYPE_OBJECT, "VellumAnnotationAccessible", &info, GTypeFlags(0));
        const GInterfaceInfo component = {initComponent, nullptr, nullptr};
        g_type_add_interface_static(registeredType, ATK_TYPE_COMPONENT, &component);
    }
    return registeredType;
}

ObjectRef<AtkObject> AnnotationAccessible::create(AtkObject* parent, int index, const std::string& name,
                                                  const std::string& description, ExtentsSource extents) {
    ObjectRef<AtkObject> object(ATK_OBJECT(g_object_new(type(), nullptr)));
    State& state = stateOf(object.get());
    state.index = index;
    state.extents = std::move(extents);
    atk_object_set_role(object.get(), ATK_ROLE_COMMENT);
    atk_object_set_name(object.get(), name.c_str());
    atk_object_set_description(object.get(), description.c_str());
    if (parent) atk_object_set_parent(object.get(), parent);
    return object;
}

bool AnnotationAccessible::isSelected(AtkObject* object) {
    return object && G_TYPE_CHECK_INSTANCE_TYPE(object, type()) && stateOf(object).selected;
}

// An unchanged value sends no signals, so a caller can pass over all its children and only the
// real changes are announced.
void AnnotationAccessible::setSelected(AtkObject* object, bool selected) {
    if (!object || !G_TYPE_CHECK_INSTANCE_TYPE(object, type())) return;
    State& state = stateOf(object);
    if (state.selected == selected || state.defunct) return;
    state.selected = selected;
    atk_object_notify_state_change(object, ATK_STATE_SELECTED, selected);
    atk_object_notify_state_change(object, ATK_STATE_FOCUSED, selected);
}

void AnnotationAccessible::retire(AtkObject* object) {
    if (!object || !G_TYPE_CHECK_INSTANCE_TYPE(object, type())) return;
    State& state = stateOf(object);
    state.defunct = true;
    state.selected = false;
    // Dropping the source also drops whatever it captured, so an object that outlives its owner no
    // longer calls back into it.
    state.extents = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
}
