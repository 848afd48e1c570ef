// The code modules a program carries linked into its own image, as the web build
// does (a WebAssembly page has no dynamic loader to hand an image to): each is
// known by its name, which its resource holds as its image.
#pragma once

namespace stylink {

struct LinkedModule {
    const char* name;  // the module's name, the image of its resource
    void* entry;       // its ControlEntry or SelectFile
};

// Every module linked in, ended by a row of nulls; the build that links them in
// writes it.
extern const LinkedModule kLinkedModules[];

}  // namespace stylink
