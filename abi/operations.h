// The platform's operations: number, name and the types of a call's arguments and
// result, once. The program's wrappers (src/platform) and the platform's handler
// table (host/stylink) are both checked against this list when they compile, and
// the platform's name list is built from it. Depends on nothing of either side.
//
// X(number, name, result, argument types...): integers travel in their own width
// and signedness, pointers as addresses. A Rect travels as a pointer to its eight
// bytes, a record (control, field, list, event) as a pointer to its first byte.
#pragma once

#include <cstdint>
#include <string_view>

// clang-format off
#define STYLINK_OPERATIONS(X)                                                                                 \
    X(0x00, Initialise, std::uint16_t, std::uint16_t)                                                         \
    X(0x01, Terminate, void)                                                                                  \
    X(0x07, SetControlValue, void, std::uint8_t*, std::int16_t)                                               \
    X(0x08, DrawControl, void, std::uint8_t*, std::uint16_t)                                                  \
    X(0x0a, GetEvent, std::uint16_t, std::uint8_t*, std::uint16_t*)                                           \
    X(0x0b, PostEvent, void, const std::uint8_t*, std::uint16_t*)                                             \
    X(0x0c, GetTickCount, std::uint32_t)                                                                      \
    X(0x0d, SetCaretPosition, void, std::int16_t, std::int16_t)                                               \
    X(0x0e, GetCaretPosition, void, std::int16_t*, std::int16_t*)                                             \
    X(0x0f, ShowCaret, void, std::uint8_t)                                                                    \
    X(0x10, IsCaretVisible, std::uint8_t)                                                                     \
    X(0x11, SetCaretHeight, void, std::int16_t)                                                               \
    X(0x17, DrawField, void, const std::uint8_t*)                                                             \
    X(0x1b, ActivateField, void, const std::uint8_t*)                                                         \
    X(0x20, SetFieldSelection, void, const std::uint8_t*, std::int16_t, std::int16_t)                         \
    X(0x27, OpenForm, std::uint16_t, std::uint16_t, std::uint16_t*)                                           \
    X(0x28, CloseForm, void, std::uint16_t)                                                                   \
    X(0x29, ShowWindow, void, std::uint16_t, std::uint16_t, std::uint16_t)                                    \
    X(0x2a, HideWindow, void, std::uint16_t)                                                                  \
    X(0x2b, EnableWindow, void, std::uint16_t)                                                                \
    X(0x2e, GetControlHandle, std::uint16_t, std::uint16_t, std::uint16_t)                                    \
    X(0x2f, GetFieldHandle, std::uint16_t, std::uint16_t, std::uint16_t)                                      \
    X(0x30, GetListHandle, std::uint16_t, std::uint16_t, std::uint16_t)                                       \
    X(0x31, GetControlRecord, std::uint8_t*, std::uint16_t, std::uint16_t)                                    \
    X(0x32, GetFieldRecord, std::uint8_t*, std::uint16_t, std::uint16_t)                                      \
    X(0x33, GetListRecord, std::uint8_t*, std::uint16_t, std::uint16_t)                                       \
    X(0x38, GetListSelection, std::uint16_t, const std::uint8_t*)                                             \
    X(0x41, DefaultEvent, void, std::uint8_t*, std::uint16_t*)                                                \
    X(0x44, SetListItems, void, const std::uint8_t*, const char*, std::uint16_t*)                             \
    X(0x45, DrawList, void, const std::uint8_t*)                                                              \
    X(0x48, SelectListItem, void, const std::uint8_t*, std::uint16_t)                                         \
    X(0x49, GetListItemText, std::uint16_t, const std::uint8_t*, std::uint16_t, char*, std::uint16_t)         \
    X(0x4a, FindListItem, std::uint16_t, const std::uint8_t*, const char*)                                    \
    X(0x4e, TrackPen, void, std::int16_t*, std::int16_t*, std::uint8_t*, std::uint16_t*)                      \
    X(0x52, OpenResourceFile, void, const char*, std::uint16_t*)                                              \
    X(0x54, LoadModule, void*, std::uint16_t, std::uint16_t*, std::uint16_t*)                                 \
    X(0x55, LoadResource, void*, std::uint16_t, std::uint16_t*, std::uint16_t*)                               \
    X(0x57, FreeBlock, void, void*, std::uint16_t*)                                                           \
    X(0x58, GetString, const char*, const void*, std::uint16_t, std::uint16_t*, std::uint16_t*)               \
    X(0x5c, NewPort, std::uint16_t, std::int16_t, std::int16_t, std::uint8_t, std::uint16_t*)                 \
    X(0x5d, DisposePort, void, std::uint16_t, std::uint8_t, std::uint16_t*)                                   \
    X(0x5f, SetPort, void, std::uint16_t)                                                                     \
    X(0x60, SelectWindow, void, std::uint16_t)                                                                \
    X(0x61, GetPort, std::uint16_t)                                                                           \
    X(0x62, GetEventWindow, std::uint16_t)                                                                    \
    X(0x63, GetScreenPort, std::uint16_t)                                                                     \
    X(0x66, GetWindowInfo, std::uint8_t*, std::uint16_t)                                                      \
    X(0x67, GetPortRect, void, std::uint16_t, void*)                                                          \
    X(0x69, ClearScreen, void)                                                                                \
    X(0x6a, SaveScreenBits, std::uint16_t, const void*, std::uint16_t*)                                       \
    X(0x6b, RestoreScreenBits, void, std::uint16_t, std::int16_t, std::int16_t, std::uint16_t*)               \
    X(0x6c, CopyBits, void, std::uint16_t, std::uint16_t, const void*, std::int16_t, std::int16_t)            \
    X(0x6e, GetDisplaySize, void, std::int16_t*, std::int16_t*)                                               \
    X(0x6f, GetPortSize, void, std::int16_t*, std::int16_t*)                                                  \
    X(0x70, ScreenToLocal, void, std::int16_t*, std::int16_t*)                                                \
    X(0x71, LocalToScreen, void, std::int16_t*, std::int16_t*)                                                \
    X(0x72, SetPattern, void, const std::uint8_t*)                                                            \
    X(0x73, SetPatternMode, std::uint16_t, std::uint16_t)                                                     \
    X(0x74, GetPattern, void, std::uint8_t*)                                                                  \
    X(0x75, GetPatternMode, std::uint16_t)                                                                    \
    X(0x76, SetClipRect, void, const void*)                                                                   \
    X(0x77, GetClipRect, void, void*)                                                                         \
    X(0x79, GetPixel, std::uint16_t, std::int16_t, std::int16_t)                                              \
    X(0x7d, SetPixel, void, std::int16_t, std::int16_t)                                                       \
    X(0x7e, DrawLine, void, std::int16_t, std::int16_t, std::int16_t, std::int16_t)                           \
    X(0x7f, EraseLine, void, std::int16_t, std::int16_t, std::int16_t, std::int16_t)                          \
    X(0x81, PenLine, void, std::int16_t, std::int16_t, std::int16_t, std::int16_t)                            \
    X(0x82, PaintRect, void, const void*, std::uint16_t)                                                      \
    X(0x83, EraseRect, void, const void*, std::uint16_t)                                                      \
    X(0x84, InvertRect, void, const void*, std::uint16_t)                                                     \
    X(0x85, FillRect, void, const void*, std::uint16_t)                                                       \
    X(0x86, DrawFrame, void, std::uint16_t, const void*, std::uint16_t)                                       \
    X(0x88, InvertFrame, void, std::uint16_t, const void*, std::uint16_t)                                     \
    X(0x89, FillFrame, void, std::uint16_t, const void*, std::uint16_t)                                       \
    X(0x8a, SetRect, void, void*, std::int16_t, std::int16_t, std::int16_t, std::int16_t)                     \
    X(0x8b, CopyRect, void, const void*, void*)                                                               \
    X(0x8c, InsetRect, void, void*, std::int16_t)                                                             \
    X(0x8d, OffsetRect, void, void*, std::int16_t, std::int16_t)                                              \
    X(0x8f, PointInRect, std::uint16_t, std::int16_t, std::int16_t, const void*)                              \
    X(0x90, GetFrameRect, void, std::uint16_t, const void*, void*)                                            \
    X(0x91, LoadFont, void*, const char*, std::uint16_t*)                                                     \
    X(0x92, SetFont, void*, const void*)                                                                      \
    X(0x95, GetTextHeight, std::int16_t)                                                                      \
    X(0x96, GetFontHeight, std::int16_t)                                                                      \
    X(0x97, GetCharWidth, std::int16_t)                                                                       \
    X(0x98, CharWidth, std::int16_t, std::uint8_t)                                                            \
    X(0x99, TextWidth, std::int16_t, const char*, std::int16_t)                                               \
    X(0x9a, DrawText, void, const char*, std::int16_t, std::int16_t, std::int16_t)                            \
    X(0x9b, DrawTextDisabled, void, const char*, std::int16_t, std::int16_t, std::int16_t)                    \
    X(0x9d, DrawTitleText, void, const char*, std::int16_t, std::int16_t, std::int16_t)                       \
    X(0x9e, DrawChars, void, const char*, std::int16_t, std::int16_t, std::int16_t)                           \
    X(0x9f, EndDrawing, void)                                                                                 \
    X(0xa0, BeginDrawing, void)                                                                               \
    X(0xa2, SetPointerShape, void*, const void*)                                                              \
    X(0xa5, OrientBitmap, void, std::uint8_t**, std::uint8_t, std::uint16_t*)                                 \
    X(0xa6, GetScreenOrientation, std::uint16_t)                                                              \
    X(0xa8, RotateBitmap, void, std::uint8_t**, std::uint8_t, std::uint16_t*)                                 \
    X(0xaa, MessageBox, std::uint16_t, void*, const char*, std::int16_t, const char*, std::int16_t,           \
      const char*, std::int16_t, void*, std::uint16_t*)                                                       \
    X(0xb3, FindFormWindow, std::uint16_t, std::uint16_t)                                                     \
    X(0xb5, AllocMemory, void, std::uint32_t, void**, std::uint16_t*)                                         \
    X(0xb6, FreeMemory, void, void**, std::uint16_t*)                                                         \
    X(0xb8, GetDeviceType, std::uint16_t)                                                                     \
    X(0xbe, GetWindowRect, void, std::uint16_t, void*)                                                        \
    X(0xc0, GetFieldValue, std::int16_t, const std::uint8_t*, std::uint16_t*)                                 \
    X(0xc3, GetFieldText, std::uint16_t, const std::uint8_t*, char*, std::uint16_t, std::uint16_t*)           \
    X(0xc5, SetFieldValue, void, const std::uint8_t*, std::uint16_t, std::int16_t, std::uint16_t*)            \
    X(0xc8, SetFieldText, void, const std::uint8_t*, const char*, std::int16_t, std::uint16_t*)               \
    X(0xd5, GetFormId, std::uint16_t, std::uint16_t)                                                          \
    X(0xdb, SetPenSize, std::int16_t, std::int16_t)                                                           \
    X(0xdc, GetPenSize, std::int16_t)                                                                         \
    X(0xe0, SetStartupMode, void, std::uint16_t)                                                              \
    X(0xe1, RecoveryDue, std::uint8_t, std::uint32_t)                                                         \
    X(0xe2, KeepRecoveryCopy, void, const char*, std::uint8_t, const std::uint8_t*, std::uint32_t)             \
    X(0xe3, DropRecoveryCopy, void, const char*, std::uint8_t, std::uint8_t)                                  \
    X(0xe4, TakeRecoveryFault, std::uint16_t, char*, std::uint16_t)                                           \
    X(0xe5, FindRecoveryCopy, void*, const char*, std::uint8_t, char*, std::uint16_t*)                        \
    X(0xe6, SettleRecoveryCopy, void, std::uint16_t)                                                          \
    X(0xe7, KeepLastRecoveryCopy, std::uint16_t, const char*, std::uint8_t, const std::uint8_t*, std::uint32_t, \
      char*, std::uint16_t)                                                                                   \
    X(0xe8, FillMask, void, std::uint16_t, const void*, std::int16_t, std::int16_t)                           \
    X(0xf0, DesktopClipboard, std::uint8_t)                                                                   \
    X(0xf1, OfferClipboardPicture, void, const std::uint8_t*, std::uint32_t, const std::uint8_t*, std::uint32_t) \
    X(0xf2, TakeDesktopPicture, void*)
// clang-format on

// One type per operation, op::Name, with its number, its name and its signature.
namespace op {

// The variadic part takes the argument types, so a row without arguments still works: Terminate
// becomes a struct with Signature void(). The GetEvent row gives kNumber 0x0a, kName "GetEvent"
// and Signature std::uint16_t(std::uint8_t*, std::uint16_t*), a plain function type that the
// R(P...) specialisations in abi/call_slots.h can split into result and arguments. The name is
// turned into text straight from the list, so type and string can't drift apart. Numbers must stay
// within 0x00 to 0xff: kNumber is one byte, and the plain initialisation would reduce 0x101 to
// 0x01, the number of Terminate.
#define STYLINK_OPERATION_TYPE(number_, name_, result, ...) \
    struct name_ {                                          \
        static constexpr std::uint8_t kNumber = number_;    \
        static constexpr std::string_view kName = #name_;   \
        using Signature = result(__VA_ARGS__);              \
    };
// Passing the macro's name as X makes every row of the list expand into one struct; each brings
// its own semicolon, so none follows here. The expansion must stand before the #undef, while the
// list macro itself stays defined and can be expanded again with another X. Being inside namespace
// op keeps a type such as op::SetRect apart from a function of the same name outside it. Two rows
// with the same name fail to compile as a redefinition, but two rows with the same number compile
// here, since each struct holds its own constant; a new row needs its number checked by hand
// against the list.
STYLINK_OPERATIONS(STYLINK_OPERATION_TYPE)
#undef STYLINK_OPERATION_TYPE

}  // namespace op
