// Start-up, the main loop and shutdown.
#include <cstdio>
#include <cstring>

#include "abi/bytes.h"
#include "abi/commands.h"
#include "abi/system_font.h"
#include "host/dos/errors.h"
#include "host/dos/file_stream.h"
#include "host/dos/process.h"
#include "src/editor/commit.h"
#include "src/editor/create.h"
#include "src/editor/events.h"
#include "src/image/bitmap.h"
#include "src/image/pcx.h"
#include "src/menu/menu.h"
#include "src/platform/events.h"
#include "src/platform/ports.h"
#include "src/platform/resources.h"
#include "src/platform/start.h"
#include "src/platform/text.h"
#include "src/platform/windows.h"
#include "src/print/print.h"
#include "src/resources/resource_ids.h"
#include "src/selection/clipboard.h"
#include "src/shell/dialogs.h"
#include "src/shell/recovery.h"
#include "src/shell/shell.h"

ShellState shell;

namespace {

// One pass of the loop: the event goes to the first taker: the menus, then the
// window it belongs to by its form, then the command dispatcher, the dialog stack
// and the platform. Returns the quit request.
u8 RouteEvent(u8* event, u16* error) {
    u8 quit = 0;
    // Another program may have put a picture on the desktop's clipboard since the
    // last look: Paste's item and key follow it before the menus see the pen or key.
    if (EventTypeOf(event) == kPenDown || EventTypeOf(event) == kKeyEvent) FollowDesktopClipboard();
    u8 handled = MenuPreFilter(event);
    if (!handled) {
        switch (GetFormId(GetEventWindow())) {
            // The canvas window draws (the marquee, the magnified picture) on the
            // screen, where an open drop-down lies: it waits for the menus to close.
            case kCanvasForm:
                if (!MenuIsDown()) handled = EditorHandleEvent(event, &quit, error);
                break;
            case kHelpForm: handled = HelpWindowEvent(event, error); break;
            case kCanvasSizeForm: handled = CanvasSizeEvent(event, error); break;
            default: break;
        }
    }
    // A menu command still counts as not handled.
    if (!handled && EventTypeOf(event) == kMenuCommandEvent) quit = DispatchMenuCommand(event);
    if (!handled) handled = DialogEvent(event, error);
    if (!handled) DefaultEvent(event, error);
    return quit;
}

// A signal asked the program to end: the picture's unsaved changes are kept in a
// recovery copy first, then it ends as that signal ends a program.
[[noreturn]] void EndBySignal(int signal) {
    KeepRecoveryCopyNow();
    Terminate();
    dos::EndBySignal(signal);
}

}  // namespace

int VelumarkMain(int argc, char** argv) {
    u16 error = Initialise();
    if (error != 0) {
        char text[40];
        std::snprintf(text, sizeof text, "Error %d Initializing Stylink", error);
        dos::WriteStdout(text);
        dos::Exit(1);
    }

    ClearScreen();
    SetStartupMode(0);
    OpenResourceFile(argc > 0 ? argv[0] : "", &error);
    ReportError(static_cast<i16>(error), "Opening Resources");

    if (error == 0) {
        u16 unused;
        shell.systemFont = LoadResource(kSystemFont, &unused, &error);
        if (error == 0) SetFont(shell.systemFont);
    }

    if (error == 0) {
        error = BuildMenuBar(kMenuBar);
        if (error == 0) {
            // Cut, Copy, Paste, Copy to File, Invert and Rotate wait for a selection.
            EnableCommandRange(kCutCommand, kRotateCommand, 0);
            DrawMenuBar();
        }
    }
    ReportError(static_cast<i16>(error), "Initializing menu");

    if (error == 0) error = InitPrinting();
    SelectPrinter(PrinterOnPort());
    ReportError(static_cast<i16>(error), "Initializing printer");

    Bitmap* canvas = nullptr;
    // A failure to read argument 1 that the blank canvas made in its place must not hide:
    // it is reported, and the blank canvas is NONAME.PCX, so that no Save replaces
    // a file that is there but could not be read. Only a file that is not there yet,
    // in a directory or not, is quietly a new picture under its name.
    u16 loadError = 0;
    if (argc > 1 && argv[1] != nullptr) {
        if (std::strlen(argv[1]) >= sizeof shell.fileName) {
            // Cut to fit, the name would be another file's, which a Save would overwrite.
            loadError = kErrNameTooLong;
        } else {
            std::strcpy(shell.fileName, argv[1]);
            const bool reads = error == 0;
            u8 converted = 0;
            canvas = ReadPicture(shell.fileName, &converted, &error);
            if (reads && canvas == nullptr && error != dos::kErrFileNotFound && error != dos::kErrPathNotFound)
                loadError = error;
            shell.fileNameKnown = canvas != nullptr;
            shell.askForName = converted;
        }
    }
    if (canvas == nullptr) {
        canvas = BitmapCreate(640, 400, 0, &error);
        if (error == 0) error = loadError;
    }
    if (loadError != 0) std::strcpy(shell.fileName, kNewPictureName);
    // A picture piped in has no name: Save asks for one, and the title says so.
    if (std::strcmp(shell.fileName, dos::kConsole) == 0) {
        shell.fileName[0] = '\0';
        shell.askForName = 1;
    }
    u8 recovered = 0;
    if (error == 0) canvas = OfferRecoveryCopy(canvas, &recovered);
    ReportError(static_cast<i16>(error), "Loading Canvas");

    DrawTitleBar("Velumark", shell.fileName, &error);
    if (error == 0) EditorCreate(canvas, &error);
    // The recovered picture is not the file's: Save writes it and Exit asks.
    if (error == 0 && recovered) MarkModified();
    ReportError(static_cast<i16>(error), "Initializing canvas editor");

    u8 quit = 0;
    u8 event[kEventRecordSize];
    while (error == 0 && quit == 0) {
        GetEvent(event, &error);
        // Before the event is routed: while a signal asks the program to end, the
        // platform gives Esc, which is no key of the user's.
        if (const int signal = dos::EndSignal()) EndBySignal(signal);
        const bool atRest = EventTypeOf(event) == kNullEvent;
        quit = RouteEvent(event, &error);
        if (atRest)
            KeepRecoveryCopyAtRest();
        else
            NoteRecoveryChange();
        if (quit != 0) {
            ReportRecoveryFault();
            quit = ConfirmDiscard() ? 1 : 0;
        }
    }
    // Leaving with the picture saved, or its changes discarded by the user.
    if (quit != 0) DropRecoveryCopyOfPicture(0);

    ReportError(static_cast<i16>(error), "In Main Loop");
    Terminate();
    return error != 0 ? 1 : 0;
}
