/*
 * Defines the single editor state that the editor's sources share.
 */
#include "src/editor/editor.h"

EditorState editor;
