// The items text of SetListItems: each item ended by '|'.
#include <gtest/gtest.h>

#include "host/stylink/lists/list.h"

namespace {

TEST(ListItems, EachItemIsEndedByTheSeparator) {
    const struct {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"", {}},
        {"a|", {"a"}},
        {"..|DIR|file.pcx|", {"..", "DIR", "file.pcx"}},
        {"a|b", {"a", "b"}},
        {"|", {""}},
        {"A:|C:||", {"A:", "C:", ""}},
    };
    for (const auto& c : cases) {
        stylink::List list;
        list.selected = 3;
        list.top = 2;
        stylink::SetItems(list, c.text);
        EXPECT_EQ(list.items, c.items) << c.text;
        EXPECT_EQ(list.selected, 0u) << "nothing selected afterwards";
        EXPECT_EQ(list.top, 0u);
    }
}

TEST(ListItems, KeysMoveTheSelectionWithinTheItemsAndKeepItInView) {
    stylink::List list;
    stylink::SetItems(list, "1|2|3|4|5|6|7|8|9|10|");
    const struct {
        std::uint16_t scan;
        std::size_t selected, top;
        bool moved;
    } steps[] = {
        {0x48, 1, 0, true},                        // Up with nothing selected goes to the first
        {0x48, 1, 0, false},                       // and stays there
        {0x51, 4, 0, true},                        // PgDn: a page of 4 rows less one
        {0x50, 5, 1, true},                        // Down scrolls the fifth into the 4 rows
        {0x4F, 10, 6, true},                       // End
        {0x50, 10, 6, false}, {0x49, 7, 6, true},  // PgUp
        {0x47, 1, 0, true},                        // Home
    };
    for (const auto& s : steps) {
        EXPECT_EQ(stylink::ListKey(list, s.scan, true, 4), s.moved) << std::hex << s.scan;
        EXPECT_EQ(list.selected, s.selected) << std::hex << s.scan;
        EXPECT_EQ(list.top, s.top) << std::hex << s.scan;
    }
    EXPECT_FALSE(stylink::ListKey(list, 'a', false, 4)) << "characters are not the list's";
}

}  // namespace
