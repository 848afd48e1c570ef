// Controls whose form names a code module: the platform loads the module when the
// form opens, has it draw the control and hands it the control's events
// (message 3), and releases it when the form closes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "host/dos/bytes.h"
#include "host/stylink/platform.h"
#include "host/stylink/resources/container.h"
#include "host/stylink/resources/elf_image.h"
#include "host/stylink/resources/modules.h"
#include "src/platform/controls.h"
#include "src/platform/events.h"
#include "src/platform/resources.h"
#include "src/platform/windows.h"
#include "tests/support/machine.h"
#include "tests/support/run.h"
#include "tools/resbuild/compiler.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr u16 kForm = 0x7000;
constexpr u16 kModule = 0x7001;

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A program file: the velumark image with a container holding one form whose
// control 0x7002 is drawn by the probe module, and a platform button 0x7003.
std::filesystem::path WriteProgramFile(const test::TempDir& dir) {
    const auto formText = dir.path() / "form.txt";
    std::ofstream(formText) << "window 100 100 200 100 style 0x0029\n"
                               "control 0x7002 10 10 40 20 style 1 module 0x7001\n"
                               "control 0x7003 60 10 40 20 style 1 caption \"Plain\"\n";
    resbuild::Input input;
    input.type = resfile::ResourceType::Form;
    input.path = formText;
    auto form = resbuild::FindCompiler("form")(input);
    EXPECT_TRUE(form);

    const Bytes image = ReadFile(VELUMARK_PROBE_MODULE);
    Bytes module(stylink::kModuleHeaderBytes, 0);
    module[0] = 'M';
    module[1] = 'Z';
    dos::Poke16(module.data(), 6, stylink::kModuleHeaderBytes);
    dos::Poke16(module.data(), 8, static_cast<std::uint16_t>(image.size()));
    dos::Poke16(module.data(), 10, static_cast<std::uint16_t>(image.size()));
    module.insert(module.end(), image.begin(), image.end());

    Bytes program = ReadFile(VELUMARK_BINARY);
    auto end = resfile::ElfImageEnd(resfile::ReadFromBytes(program), program.size());
    EXPECT_TRUE(end);
    program.resize(*end);
    const resfile::Resource resources[] = {{kForm, resfile::ResourceType::Form, *form},
                                           {kModule, resfile::ResourceType::Module, module}};
    auto container = resfile::WriteContainer(resources, static_cast<std::uint32_t>(program.size()));
    EXPECT_TRUE(container);
    program.insert(program.end(), container->begin(), container->end());
    const auto path = dir.path() / "program";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(program.data()),
                                                static_cast<std::streamsize>(program.size()));
    return path;
}

TEST(ModuleControls, TheModuleDrawsItsControlAndTakesItsEvents) {
    test::TempDir dir;
    const auto program = WriteProgramFile(dir);
    // The window at (100, 100): the module's control at (10, 10, 40, 20).
    test::TestMachine m("tap 120 115\n");
    u16 error = 0;
    OpenResourceFile(program.c_str(), &error);
    ASSERT_EQ(error, 0);
    const u16 w = OpenForm(kForm, &error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(m.platform().modules.loaded.size(), 1u) << "loaded with the form";

    u8* control = GetControlRecord(w, GetControlHandle(w, 0x7002));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control[23], 0) << "not drawn yet";
    SetControlValue(control, 1);
    ShowWindow(w, 1, 1);
    EXPECT_EQ(control[23], 2) << "the module drew it (state = 1 + value)";

    u8 event[kEventRecordSize];
    GetEvent(event, &error);
    ASSERT_EQ(dos::Peek16(event, 0), 1);
    DefaultEvent(event, &error);
    GetEvent(event, &error);
    EXPECT_EQ(dos::Peek16(event, 0), 9) << "posted by the module through its own binding";
    EXPECT_EQ(dos::Peek16(event, 17), 0x7002);

    CloseForm(w);
    EXPECT_TRUE(m.platform().modules.loaded.empty()) << "released with the form";
}

}  // namespace
