// The file-selection dialog, module 1008 of the resource file, and the commands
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
// be replaced.
void SavePicture(u16* error);
// Asks for a name, shows it in the title strip and writes the canvas there.
void SavePictureAs(u16* error);
// The chosen font file draws what the text tool types next.
void ChooseTextFont(u16* error);
// Writes the selection's picture to a chosen file; nothing without a selection.
void CopySelectionToFile(u16* error);
