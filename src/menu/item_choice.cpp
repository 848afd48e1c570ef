// Which item of the open drop-down the keyboard and a tap on the title go to.
#include "src/menu/menu_bar.h"

namespace {

bool Enabled(const DropDownMenu& m, int k) { return m.items[static_cast<std::size_t>(k)].enabled != 0; }

}  // namespace

i16 InitialItem() {
    const DropDownMenu* m = OpenMenu();
    if (m == nullptr) return -1;
    if (m->rememberedItem != -1 && Enabled(*m, m->rememberedItem)) return m->rememberedItem;
    for (std::size_t k = 0; k < m->items.size(); ++k)
        if (m->items[k].enabled) return static_cast<i16>(k);
    return -1;
}

// The starting item counts last, so a lone enabled item finds itself.
i16 StepEnabledItem(i16 k, int step) {
    const DropDownMenu* m = OpenMenu();
    if (k == -1 || m == nullptr) return -1;
    const int count = static_cast<int>(m->items.size());
    int at = k;
    for (int i = 0; i < count; ++i) {
        at = (at + step + count) % count;
        if (Enabled(*m, at)) return static_cast<i16>(at);
    }
    return -1;
}
