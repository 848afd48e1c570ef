// The ids the program names against the resource set it ships: every resource it
// loads is in the built program file with the type it takes it as, and every form
// part it names is in the form text the manifest builds that form from, of the
// kind the code treats it as.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "abi/system_font.h"
#include "host/stylink/resources/container.h"
#include "src/resources/resource_ids.h"
#include "tests/support/files.h"
#include "tests/support/forms.h"

namespace {

const std::filesystem::path kResources = std::filesystem::path(VELUMARK_SOURCE_DIR) / "src/resources";

// The words of each line of a text input, comments and blank lines left out.
std::vector<std::vector<std::string>> Lines(const std::filesystem::path& path) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream text(test::ReadFile(path));
    for (std::string line; std::getline(text, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> split;
        for (std::string w; words >> w;) split.push_back(w);
        if (!split.empty()) lines.push_back(split);
    }
    return lines;
}

u16 Number(const std::string& word) { return static_cast<u16>(std::stoul(word, nullptr, 0)); }

// The manifest's form inputs by form id.
std::map<u16, std::string> FormInputs() {
    std::map<u16, std::string> inputs;
    for (const auto& words : Lines(kResources / "manifest.txt"))
        if (words.size() == 4 && words[1] == "form") inputs[Number(words[0])] = words[3];
    return inputs;
}

// The parts of a form text that carry an id, as "kind id".
std::set<std::pair<std::string, u16>> FormParts(const std::string& input) {
    std::set<std::pair<std::string, u16>> parts;
    for (const auto& words : Lines(kResources / input))
        if (words.size() >= 2 && (words[0] == "control" || words[0] == "field" || words[0] == "list"))
            parts.insert({words[0], Number(words[1])});
    return parts;
}

TEST(ResourceIds, EveryResourceTheProgramLoadsShipsWithItsType) {
    using resfile::ResourceType;
    const struct {
        u16 id;
        ResourceType type;
    } cases[] = {
        {kSystemFont, ResourceType::Font},
        {kMenuBar, ResourceType::Raw},
        {static_cast<u16>(kMenuBar + 1), ResourceType::Raw},
        {static_cast<u16>(kMenuBar + 2), ResourceType::Raw},
        {static_cast<u16>(kMenuBar + 3), ResourceType::Raw},
        {kFileSelectionModule, ResourceType::Module},
        {kPatterns, ResourceType::Raw},
        {kReadoutFont, ResourceType::Font},
        {kPencilCursor, ResourceType::Font},
        {kEraserCursor, ResourceType::Font},
        {kIBeamCursor, ResourceType::Font},
        {kCrossCursor, ResourceType::Font},
        {kArrowCursor, ResourceType::Font},
        {kPrinterMessages, ResourceType::StringSet},
        {kCanvasForm, ResourceType::Form},
        {kHelpForm, ResourceType::Form},
        {kCanvasSizeForm, ResourceType::Form},
        {kPrintingForm, ResourceType::Form},
        {kSelectFileForm, ResourceType::Form},
    };
    std::map<u16, ResourceType> shipped;
    for (const resfile::Resource& r : test::ShippedResources()) shipped[r.id] = r.type;
    for (const auto& c : cases) {
        ASSERT_TRUE(shipped.contains(c.id)) << std::hex << c.id;
        EXPECT_EQ(shipped[c.id], c.type) << std::hex << c.id;
    }
}

TEST(ResourceIds, EveryFormPartTheCodeNamesIsInItsFormAsThatKind) {
    struct Part {
        u16 form;
        const char* kind;
        u16 id;
    };
    std::vector<Part> parts = {
        {kCanvasForm, "control", kPencilButton},
        {kCanvasForm, "control", kEraserButton},
        {kCanvasForm, "control", kLineButton},
        {kCanvasForm, "control", kSelectionButton},
        {kCanvasForm, "control", kTextButton},
        {kCanvasForm, "control", kHandButton},
        {kCanvasForm, "control", kBrushButton},
        {kCanvasForm, "control", kSprayButton},
        {kCanvasForm, "control", kFilledRectButton},
        {kCanvasForm, "control", kRectButton},
        {kCanvasForm, "control", kFilledRoundRectButton},
        {kCanvasForm, "control", kRoundRectButton},
        {kCanvasForm, "control", kFillButton},
        {kCanvasForm, "control", kUndoButton},
        {kCanvasForm, "control", kMagnifierButton},
        {kCanvasForm, "control", kPatternModeButton},
        {kCanvasForm, "control", kVerticalBar},
        {kCanvasForm, "control", kHorizontalBar},
        {kHelpForm, "control", kOkButton},
        {kCanvasSizeForm, "control", kOkButton},
        {kCanvasSizeForm, "control", kSizeCancelButton},
        {kCanvasSizeForm, "field", kWidthField},
        {kCanvasSizeForm, "field", kHeightField},
        {kSelectFileForm, "field", kDirectoryLine},
        {kSelectFileForm, "field", kNameField},
        {kSelectFileForm, "field", kFilterField},
        {kSelectFileForm, "control", kSelectOkButton},
        {kSelectFileForm, "control", kSelectCancelButton},
        {kSelectFileForm, "control", kApplyButton},
        {kSelectFileForm, "list", kFileList},
        {kSelectFileForm, "list", kDriveList},
    };
    // The code reaches the wells and the pen sizes by their place in a run of ids.
    EXPECT_EQ(kLastWell - kFirstWell, 7);
    for (u16 id = kFirstWell; id <= kLastWell; ++id) parts.push_back({kCanvasForm, "control", id});
    EXPECT_EQ(kLastSizeButton - kFirstSizeButton, 5);
    for (u16 id = kFirstSizeButton; id <= kLastSizeButton; ++id) parts.push_back({kCanvasForm, "control", id});

    const std::map<u16, std::string> inputs = FormInputs();
    for (const Part& p : parts) {
        ASSERT_TRUE(inputs.contains(p.form)) << "form " << std::hex << p.form << " is not in the manifest";
        EXPECT_TRUE(FormParts(inputs.at(p.form)).contains({p.kind, p.id}))
            << inputs.at(p.form) << " has no " << p.kind << " " << std::hex << p.id;
    }
}

}  // namespace
