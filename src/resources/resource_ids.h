// The ids of the resources the program loads and of the parts of its forms that
// the code names, each number written here once. The resource set itself is
// manifest.txt and the form texts beside it; tests/resources/test_resource_ids.cpp
// checks every id here against the built program file and the forms, so a number
// changed on one side only fails there instead of at run time.
#pragma once

#include "src/platform/types.h"

// Resources. The menu bar's drop-downs follow it: File, Edit and Help are the
// bar's id + 1, 2 and 3.
inline constexpr u16 kMenuBar = 0x0FA0;
inline constexpr u16 kFileSelectionModule = 0x03F0;
inline constexpr u16 kPatterns = 0x8004;  // eight fill patterns of eight bytes
inline constexpr u16 kReadoutFont = 0x800A;
inline constexpr u16 kPencilCursor = 0x8005, kEraserCursor = 0x8006, kIBeamCursor = 0x8007, kCrossCursor = 0x8008,
                     kArrowCursor = 0x800C;
inline constexpr u16 kPrinterMessages = 0xE88E;  // fault texts 1-5, buttons 6-7

// Forms.
inline constexpr u16 kCanvasForm = 0x800E, kHelpForm = 0x8032, kCanvasSizeForm = 0x8035, kPrintingForm = 0xE890,
                     kSelectFileForm = 0x0BBE;

// The canvas window: the tool buttons (control 0x801B is the platform's own and
// has no role), the other buttons, the eight pattern wells and the six pen sizes
// in order, and the scroll bars.
inline constexpr u16 kPencilButton = 0x800F, kEraserButton = 0x8010, kLineButton = 0x8011, kSelectionButton = 0x8012,
                     kTextButton = 0x8013, kHandButton = 0x8014, kBrushButton = 0x8015, kSprayButton = 0x8016,
                     kFilledRectButton = 0x8017, kRectButton = 0x8018, kFilledRoundRectButton = 0x8019,
                     kRoundRectButton = 0x801A, kFillButton = 0x801C;
inline constexpr u16 kUndoButton = 0x801D, kMagnifierButton = 0x801E, kPatternModeButton = 0x801F;
inline constexpr u16 kFirstWell = 0x8020, kLastWell = 0x8027;
inline constexpr u16 kFirstSizeButton = 0x8028, kLastSizeButton = 0x802D;  // pen sizes 1 to 6
inline constexpr u16 kVerticalBar = 0x802E, kHorizontalBar = 0x802F;

// Help and Canvas Size: the one OK button id both forms give theirs, and the
// Canvas Size fields and Cancel button.
inline constexpr u16 kOkButton = 0x8033;
inline constexpr u16 kWidthField = 0x8036, kHeightField = 0x8037, kSizeCancelButton = 0x8038;

// The file-selection dialog.
inline constexpr u16 kDirectoryLine = 0x0BBB, kNameField = 0x0BBC, kFilterField = 0x0BBF;
inline constexpr u16 kSelectOkButton = 0x0BC0, kSelectCancelButton = 0x0BB9, kApplyButton = 0x0BB8;
inline constexpr u16 kFileList = 0x0BBD, kDriveList = 0x0BBA;
