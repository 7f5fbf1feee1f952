#pragma once
// The one place that makes every linked library's commands and conditions known to the text
// form. A library that brings script classes is linked into st_script_text and its registration
// is called from RegisterKnownScriptClasses.

// Safe to call more than once.
void RegisterKnownScriptClasses();
