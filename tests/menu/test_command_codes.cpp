// The menus the program ships against the command codes the program and the
// platform act on: every item of the built drop-downs carries the code of the
// command its label names, and every command is on a menu.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "abi/bytes.h"
#include "abi/commands.h"
#include "src/resources/resource_ids.h"
#include "tests/support/forms.h"

namespace {

// label -> command of every item of the built drop-downs (separators left out);
// a label given twice is a failure.
std::map<std::string, std::uint16_t> ShippedItems() {
    std::map<u16, std::vector<std::uint8_t>> menus;
    for (resfile::Resource& r : test::ShippedResources())
        if (r.id > kMenuBar && r.id <= kMenuBar + 3) menus[r.id] = std::move(r.data);
    EXPECT_EQ(menus.size(), 3U) << "File, Edit and Help";
    std::map<std::string, std::uint16_t> items;
    for (const auto& [id, data] : menus) {
        std::size_t at = 2;
        for (std::uint16_t i = 0; i < dos::Peek16(data.data(), 0) && at + 4 < data.size(); ++i) {
            const std::uint16_t command = dos::Peek16(data.data(), at);
            std::string text(reinterpret_cast<const char*>(data.data() + at + 4));
            at += 4 + text.size() + 1;
            if (text == "-") continue;
            const std::string label = text.substr(0, text.find('\t'));
            EXPECT_FALSE(items.contains(label)) << label;
            items[label] = command;
        }
        EXPECT_EQ(at, data.size()) << "menu " << std::hex << id << " read to its end";
    }
    return items;
}

TEST(CommandCodes, EveryMenuItemCarriesTheCodeOfItsCommand) {
    const std::map<std::string, std::uint16_t> expected = {
        {"Open...", kOpenCommand},      {"Save", kSaveCommand},
        {"Save As...", kSaveAsCommand}, {"Resize", kResizeCommand},
        {"Print...", kPrintCommand},    {"Set Font...", kSetFontCommand},
        {"Exit", kExitCommand},         {"Undo", kUndoCommand},
        {"Cut", kCutCommand},           {"Copy", kCopyCommand},
        {"Paste", kPasteCommand},       {"Copy to File...", kCopyToFileCommand},
        {"Invert", kInvertCommand},     {"Rotate", kRotateCommand},
        {"Help", kHelpCommand},         {"Paste From...", kPasteFromCommand},
    };
    EXPECT_EQ(ShippedItems(), expected);
}

}  // namespace
