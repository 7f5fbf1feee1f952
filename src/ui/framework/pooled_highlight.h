#pragma once
// The tutorial's highlight of a button: a copy of a pooled template laid over the button while
// the tutorial points at it.

#include "engine/core/object.h"
#include "engine/core/object_handle.h"
#include "foundation/poolable.h"

// Takes a copy of the template from its pool and makes it a child of `owner`, keeping the copy's
// own local layout. Nothing when `instance` already holds a live copy, when there is no template,
// or when no copy can be made.
void TakeHighlight(Poolable* highlightTemplate, engine::Object& owner, engine::ObjectHandle& instance);
// Returns the copy held in `instance` to its pool and forgets it.
void ReturnHighlight(engine::ObjectHandle& instance);
