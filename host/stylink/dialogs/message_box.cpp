#include "host/stylink/dialogs/message_box.h"

#include "host/dos/process.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "abi/keys.h"
#include "host/bios/bios.h"
#include "host/dos/memory.h"
#include "host/stylink/events/input.h"
#include "host/stylink/platform.h"

namespace stylink {

namespace {

constexpr int kMargin = 16;
constexpr int kButtonHeight = 20;
constexpr int kButtonGap = 16;

int ButtonWidth(const BoxFont& font, std::string_view caption) { return std::max<int>(64, font.Width(caption) + 16); }

// Saves and restores the screen rows under the box; the box is drawn straight into
// screen memory, so the bytes are all there is to put back.
class ScreenUnder {
public:
    ScreenUnder(Platform& p, gfx::Box r) : p_(p), rect_(r) {
        const std::uint8_t* screen = dos::FarPointer(p.graphics.screenPixels);
        saved_.assign(screen + Offset(r.y), screen + Offset(r.y + r.height));
    }
    ~ScreenUnder() {
        std::memcpy(dos::FarPointer(p_.graphics.screenPixels) + Offset(rect_.y), saved_.data(), saved_.size());
        p_.display.ScreenChanged();
    }

private:
    static std::size_t Offset(int row) { return static_cast<std::size_t>(row) * display::kScreenBytesPerRow; }
    Platform& p_;
    gfx::Box rect_;
    std::vector<std::uint8_t> saved_;
};

bool IsCancel(std::string_view caption) {
    constexpr std::string_view kCancel = "cancel";
    return caption.size() == kCancel.size() &&
           std::equal(caption.begin(), caption.end(), kCancel.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Esc never takes a button that goes on with something: only one captioned
// Cancel, or the only button there is. An EXIT or a discarding OK must be chosen.
int EscButton(const MessageBoxLayout& layout) {
    if (layout.buttonCount == 1) return 1;
    for (int i = 0; i < layout.buttonCount; ++i)
        if (IsCancel(layout.captions[i])) return i + 1;
    return 0;
}

int ButtonAt(const MessageBoxLayout& layout, int x, int y) {
    for (int i = 0; i < layout.buttonCount; ++i)
        if (layout.buttons[i].Contains(x, y)) return i + 1;
    return 0;
}

}  // namespace

MessageBoxLayout LayOutMessageBox(Platform& p, std::string_view message, std::string_view first,
                                  std::string_view second) {
    MessageBoxLayout l;
    l.font = BoxFont(p);
    const int lineHeight = l.font.Height();
    l.message = message;
    l.captions[0] = first;
    l.captions[1] = second;
    l.buttonCount = second.empty() ? 1 : 2;

    const int textWidth = l.font.Width(message);
    int buttonsWidth = ButtonWidth(l.font, first);
    if (l.buttonCount == 2) buttonsWidth += kButtonGap + ButtonWidth(l.font, second);
    const int width = std::min(display::kScreenWidth - 8, std::max(textWidth, buttonsWidth) + 2 * kMargin);
    const int height = kMargin + lineHeight + kMargin + kButtonHeight + kMargin;
    const auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
    l.box = {s16((display::kScreenWidth - width) / 2), s16((display::kScreenHeight - height) / 2), s16(width),
             s16(height)};
    l.text = {s16(l.box.x + (width - std::min(textWidth, width - 2 * kMargin)) / 2), s16(l.box.y + kMargin),
              s16(std::min(textWidth, width - 2 * kMargin)), s16(lineHeight)};
    int x = l.box.x + (width - buttonsWidth) / 2;
    const int y = l.box.y + kMargin + lineHeight + kMargin;
    for (int i = 0; i < l.buttonCount; ++i) {
        const int w = ButtonWidth(l.font, l.captions[i]);
        l.buttons[i] = {s16(x), s16(y), s16(w), s16(kButtonHeight)};
        x += w + kButtonGap;
    }
    return l;
}

int RunMessageBox(Platform& p, std::string_view message, std::string_view first, std::string_view second) {
    const MessageBoxLayout layout = LayOutMessageBox(p, message, first, second);
    const int esc = EscButton(layout);
    int answer = 0;
    bool closed = false;
    {
        ScreenUnder under(p, layout.box);
        int held = 0;  // the button the pen went down on, while the tip is down
        bool inside = false;
        DrawMessageBox(p, layout, 0);
        // A box holds up whatever the program was doing: a printer fault box is a
        // pause of the job, and the printer gets what it was sent so far.
        bios::PausePorts();
        while (answer == 0) {
            // A signal that asks the program to end takes the box down as Esc (or,
            // with no such button, Enter) would, so the main loop sees it.
            if (dos::EndSignal() != 0) {
                answer = esc != 0 ? esc : 1;
                break;
            }
            const auto in = p.display.Poll();
            if (!in) {
                p.display.Idle(kRestingWaitMs);  // nothing but input changes a box
                continue;
            }
            switch (in->kind) {
                case display::InputKind::Key:
                    if (!in->nonCharacter && in->key == kKeyEnter) answer = 1;
                    if (!in->nonCharacter && in->key == kKeyEsc) answer = esc;
                    break;
                // Closing the window is a wish to leave, not an answer: the box goes
                // as Esc (or, with no such button, Enter) would take it, and the
                // Exit command that follows asks about unsaved work.
                case display::InputKind::Quit:
                    answer = esc != 0 ? esc : 1;
                    closed = true;
                    break;
                case display::InputKind::PenDown:
                    held = ButtonAt(layout, in->x, in->y);
                    inside = held != 0;
                    DrawMessageBox(p, layout, held);
                    break;
                case display::InputKind::PenMove:
                    if (held != 0 && inside != (ButtonAt(layout, in->x, in->y) == held)) {
                        inside = !inside;
                        DrawMessageBox(p, layout, inside ? held : 0);
                    }
                    break;
                case display::InputKind::PenUp:
                    if (held != 0 && ButtonAt(layout, in->x, in->y) == held) answer = held;
                    held = 0;
                    break;
            }
        }
    }
    p.display.BoxAnswered(message, first, second, answer);
    if (closed) QueueQuit(p);
    return answer;
}

}  // namespace stylink
