// The caret and its operations: SetCaretPosition, GetCaretPosition, ShowCaret,
// IsCaretVisible, SetCaretHeight.
#include "host/stylink/text/caret.h"

#include <algorithm>

#include "abi/field.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"
#include "host/stylink/text/ops.h"

namespace stylink {

namespace {

// Hands the caret's state to the display. Each function below that changes p.text.caret ends with
// this call; without it the display would not be told of the change.
void Present(Platform& p) { p.display.SetCaret(p.text.caret); }

void SetCaretPositionOp(Platform& p, std::int16_t x, std::int16_t y) { MoveCaret(p, x, y); }

// The program's words may lie at any address.
void StoreWord(std::int16_t* at, int value) {
    // A null pointer is skipped, so the program may ask for x or y alone.
    if (at) layout::Codec<std::int16_t>::Store(reinterpret_cast<std::uint8_t*>(at), static_cast<std::int16_t>(value));
}

void GetCaretPositionOp(Platform& p, std::int16_t* x, std::int16_t* y) {
    StoreWord(x, p.text.caret.x);
    StoreWord(y, p.text.caret.y);
}

void ShowCaretOp(Platform& p, std::uint8_t shown) { ShowCaret(p, shown != 0); }
// Reports the flag alone: a shown caret of height 0 still yields 1.
std::uint8_t IsCaretVisible(Platform& p) { return p.text.caret.shown ? 1 : 0; }
void SetCaretHeightOp(Platform& p, std::int16_t height) { SetCaretHeight(p, height); }

}  // namespace

void ShowCaret(Platform& p, bool shown) {
    p.text.caret.shown = shown;
    Present(p);
}

// Leaves the shown flag as it is, so a hidden caret can be moved first and shown at its new place
// afterwards.
void MoveCaret(Platform& p, int x, int y) {
    p.text.caret.x = x;
    p.text.caret.y = y;
    Present(p);
}

void SetCaretHeight(Platform& p, int height) {
    // Negative heights are stored as 0, so -5 becomes 0.
    p.text.caret.height = std::max(height, 0);
    Present(p);
}

void RegisterCaretOps(OpTable& t) {
    t.Add<op::SetCaretPosition>(SetCaretPositionOp);
    t.Add<op::GetCaretPosition>(GetCaretPositionOp);
    t.Add<op::ShowCaret>(ShowCaretOp);
    t.Add<op::IsCaretVisible>(IsCaretVisible);
    t.Add<op::SetCaretHeight>(SetCaretHeightOp);
}

}  // namespace stylink
