#pragma once
// A GObject reference owned by its holder, released with it.
#include <glib-object.h>

#include <memory>

struct ObjectUnref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};

template <typename T>
using ObjectRef = std::unique_ptr<T, ObjectUnref>;
