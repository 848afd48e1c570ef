// Pending changes, commit and undo. The tools draw only into the window; the
// canvas holds the picture as it was before the last action. A commit copies the
// view into the canvas; Undo copies the canvas back over the view.
#pragma once

#include "src/platform/types.h"

// Commits count as the next action beginning: Undo no longer takes back the one
// before (see CommitKeepingUndo).
void CommitView();
// Copies rect (window coordinates) of port into the canvas where it shows.
void CommitRect(const Rect* rect, u16 port);
void RefreshView();
// Copies the canvas under rect (window coordinates) into port at rect's corner.
void RefreshRect(const Rect* rect, u16 port);
// Commits the pending action as a dialog goes up over the view, which is no action
// of the user's: Undo after the dialog still takes the action back, until the next
// action, scroll, commit or canvas.
void CommitKeepingUndo();
// Drops what CommitKeepingUndo kept: something happened after the action.
void ForgetUndo();
// Takes back the last action: the view shows the canvas again, and a floating
// selection, part of that action, is gone.
void Undo();
u8* CommitAndGetCanvas();
// The picture as a save would write it now, the pending action included: the
// canvas, lent with the view copied in until EndPictureAsSaved gives it its own
// pixels back, so that the canvas, the view and Undo stay as they are. Takes no
// far memory. Nothing may draw or commit in between.
const u8* BeginPictureAsSaved();
void EndPictureAsSaved();
// Whether the picture has changes that were not saved: committed or pending.
bool IsModified();
void ClearModified();
// The picture differs from every file, as after a Resize.
void MarkModified();
