// The file-selection dialog, module kFileSelectionModule of the resource file, and the commands
// built on it.
#pragma once

#include "src/platform/types.h"

// Loads the module for one call of its SelectFile and releases it. name (80
// bytes) is the start value and, when a file was chosen (1), its full path;
// otherwise it is left as it was. A module that cannot be loaded leaves the
// platform's error and returns 0.
u8 RunFileDialog(const char* title, char* name, const char* pattern, u16* error);

// The picture of the chosen file becomes the canvas, after the question that
// guards unsaved changes. A file that cannot be read leaves picture, title and
// `fileName` as they were.
void OpenPicture(u16* error);
// Writes the canvas to `fileName`. A name this run has neither read nor written,
// on a file that is there, goes through Save As first: the user sees what would
// be replaced; so does a picture whose last Save As failed.
void SavePicture(u16* error);
// Asks for a name (and, for a file that is there, whether to replace it), writes
// the canvas there and then shows the name in the title strip. A failed write
// leaves the name and the title as they were.
void SavePictureAs(u16* error);
// The chosen font file draws what the text tool types next.
void ChooseTextFont(u16* error);
// Writes the selection's picture to a chosen file (asking before it replaces
// one); nothing without a selection.
void CopySelectionToFile(u16* error);
// The picture of a chosen file (any kind ReadPicture reads) floats at the view's
// top-left as a paste, whatever the selection was. The dialog starts from the
// name Copy to File wrote last, and a file that cannot be read changes nothing.
void PasteFromFile(u16* error);
