#include "host/display/window/x11_clipboard.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>

// Last: Xlib's macros would upset the headers above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace display {

namespace {

// Pieces of a large transfer, and the size above which one is cut into them: far
// below any server's request limit, and small enough that a slow requestor holds
// little at a time.
constexpr std::size_t kPieceBytes = 32 * 1024;
// How long an answer may take before the owner is given up on: each step of a
// transfer, and a question about what it holds.
constexpr int kAnswerMs = 2000;
// The most a picture handed over may hold: the readers refuse far smaller
// pictures than this would make.
constexpr std::size_t kMostBytes = std::size_t{256} << 20;
// A requestor that stops taking pieces is forgotten after this long.
constexpr auto kStalledTransfer = std::chrono::seconds(30);

// Requests to other programs' windows fail when those have gone; Xlib's
// default answer to that is to end the process.
int IgnoreError(::Display*, XErrorEvent*) { return 0; }

class IgnoringErrors {
public:
    explicit IgnoringErrors(::Display* d) : display_(d), previous_(XSetErrorHandler(IgnoreError)) {}
    ~IgnoringErrors() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    IgnoringErrors(const IgnoringErrors&) = delete;
    IgnoringErrors& operator=(const IgnoringErrors&) = delete;

private:
    ::Display* display_;
    int (*previous_)(::Display*, XErrorEvent*);
};

// A transfer of one file in pieces (INCR) to a requestor's property.
struct Transfer {
    Window requestor = None;
    Atom property = None;
    Atom type = None;
    std::shared_ptr<const std::vector<std::uint8_t>> file;
    std::size_t sent = 0;
    std::chrono::steady_clock::time_point lastStep;
};

}  // namespace

struct X11Clipboard::Connection {
    ::Display* display = nullptr;
    Window window = None;
    Atom clipboard = None, targets = None, png = None, pbm = None, incr = None, incoming = None;
    bool owned = false;
    bool answered = true;       // the last wait ended with its event
    Window silentOwner = None;  // an owner that did not answer in time
    std::shared_ptr<const std::vector<std::uint8_t>> pngFile, pbmFile;
    std::vector<Transfer> transfers;

    // Waits for an event of `type` on the clipboard's window (for a
    // PropertyNotify, a new value of `property`), leaving every other event to SDL.
    std::optional<XEvent> Await(int type, Atom property) {
        answered = true;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
        XFlush(display);
        for (;;) {
            XEvent e;
            while (XCheckTypedWindowEvent(display, window, type, &e)) {
                if (type != PropertyNotify) return e;
                if (e.xproperty.atom == property && e.xproperty.state == PropertyNewValue) return e;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                answered = false;
                return std::nullopt;
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            if (poll(&connection, 1, static_cast<int>(left.count())) > 0) XEventsQueued(display, QueuedAfterReading);
        }
    }

    // Reads and deletes the incoming property: its type (None when there is no
    // such property) and bytes. The server deletes it with the read of its last
    // slice: a property found absent is left alone, since the owner may put the
    // next piece there at any moment, and deleting that unread would lose it
    // (and ask for the piece after it).
    bool ReadIncoming(Atom* type, std::vector<std::uint8_t>* bytes) {
        bytes->clear();
        long offset = 0;
        for (;;) {
            Atom actual = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // Read in slices, so that no one answer is larger than a request may be.
            if (XGetWindowProperty(display, window, incoming, offset, kPieceBytes / 4, True, AnyPropertyType, &actual,
                                   &format, &count, &after, &data) != Success)
                return false;
            const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
            if (data != nullptr) {
                bytes->insert(bytes->end(), data, data + count * unit);
                XFree(data);
            }
            *type = actual;
            if (after == 0) return true;
            if (bytes->size() > kMostBytes) {
                XDeleteProperty(display, window, incoming);
                return false;
            }
            offset += static_cast<long>(count * static_cast<unsigned long>(format) / 32);
        }
    }

    // Asks the owner for the selection as `target` and waits for it, pieces and all.
    std::optional<std::vector<std::uint8_t>> Convert(Atom target, Atom* type) {
        XDeleteProperty(display, window, incoming);
        // Notices of the property's earlier values would pass for the pieces.
        XSync(display, False);
        for (XEvent stale; XCheckTypedWindowEvent(display, window, PropertyNotify, &stale);) {
        }
        XConvertSelection(display, clipboard, target, incoming, window, CurrentTime);
        const auto notified = Await(SelectionNotify, None);
        if (!notified || notified->xselection.property == None) return std::nullopt;
        std::vector<std::uint8_t> bytes;
        if (!ReadIncoming(type, &bytes)) return std::nullopt;
        if (*type != incr) return bytes;
        // A large file: each piece comes as a new value of the property, which
        // deleting asks for the next, until an empty one. A notice of a value
        // already read (the INCR itself) finds no property.
        std::vector<std::uint8_t> whole;
        for (;;) {
            if (!Await(PropertyNotify, incoming)) return std::nullopt;
            if (!ReadIncoming(type, &bytes)) return std::nullopt;
            if (*type == None) continue;
            if (bytes.empty()) return whole;
            whole.insert(whole.end(), bytes.begin(), bytes.end());
            if (whole.size() > kMostBytes) return std::nullopt;
        }
    }

    // The picture kind the owner offers: PNG before PBM; None for neither. An
    // owner that let a question pass unanswered is not asked again: Paste's
    // enabling asks at every pen down.
    Atom OfferedKind() {
        const Window owner = XGetSelectionOwner(display, clipboard);
        if (owner == silentOwner) return None;
        Atom type = None;
        const auto list = Convert(targets, &type);
        if (!answered) silentOwner = owner;
        if (!list || (type != XA_ATOM && type != targets)) return None;
        std::vector<Atom> atoms(list->size() / sizeof(Atom));
        std::memcpy(atoms.data(), list->data(), atoms.size() * sizeof(Atom));
        for (Atom kind : {png, pbm})
            if (std::find(atoms.begin(), atoms.end(), kind) != atoms.end()) return kind;
        return None;
    }

    bool OtherOwner() {
        if (owned) return false;
        const Window owner = XGetSelectionOwner(display, clipboard);
        return owner != None && owner != window;
    }

    void Answer(const XSelectionRequestEvent& request) {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // A requestor of the oldest kind names no property: the target is its name.
        const Atom property = request.property != None ? request.property : request.target;
        reply.property = Serve(request.requestor, property, request.target) ? property : None;
        IgnoringErrors guard(display);
        XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    }

    // Puts the answer to a request for `target` on the requestor's property;
    // false for a target the clipboard does not hold.
    bool Serve(Window requestor, Atom property, Atom target) {
        if (!owned) return false;
        IgnoringErrors guard(display);
        if (target == targets) {
            const Atom list[] = {targets, png, pbm};
            XChangeProperty(display, requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list), 3);
            return true;
        }
        const auto& file = target == png ? pngFile : target == pbm ? pbmFile : nullptr;
        if (!file || file->empty()) return false;
        if (file->size() <= kPieceBytes) {
            XChangeProperty(display, requestor, property, target, 8, PropModeReplace, file->data(),
                            static_cast<int>(file->size()));
            return true;
        }
        // Large: the size goes first as INCR, and each deletion of the property
        // by the requestor asks for the next piece.
        XSelectInput(display, requestor, PropertyChangeMask);
        const long size = static_cast<long>(file->size());
        XChangeProperty(display, requestor, property, incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        const auto now = std::chrono::steady_clock::now();
        std::erase_if(transfers, [now](const Transfer& t) { return now - t.lastStep > kStalledTransfer; });
        transfers.push_back({requestor, property, target, file, 0, now});
        return true;
    }

    void NextPiece(const XPropertyEvent& event) {
        if (event.state != PropertyDelete) return;
        const auto t = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& candidate) {
            return candidate.requestor == event.window && candidate.property == event.atom;
        });
        if (t == transfers.end()) return;
        IgnoringErrors guard(display);
        const std::size_t piece = std::min(kPieceBytes, t->file->size() - t->sent);
        XChangeProperty(display, t->requestor, t->property, t->type, 8, PropModeReplace, t->file->data() + t->sent,
                        static_cast<int>(piece));
        t->sent += piece;
        t->lastStep = std::chrono::steady_clock::now();
        // The empty piece ends the transfer; the requestor's window is no longer watched.
        if (piece == 0) {
            XSelectInput(display, t->requestor, NoEventMask);
            transfers.erase(t);
        }
    }
};

std::unique_ptr<X11Clipboard> X11Clipboard::Open(SDL_Window* sdlWindow) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
    auto x = std::make_unique<Connection>();
    x->display = wm.info.x11.display;
    // A window of its own, never shown: SDL handles the selection events of its
    // own windows for its text clipboard, and leaves this one alone.
    x->window = XCreateSimpleWindow(x->display, DefaultRootWindow(x->display), 0, 0, 1, 1, 0, 0, 0);
    if (x->window == None) return nullptr;
    XSelectInput(x->display, x->window, PropertyChangeMask);
    // All in one request: each on its own would wait for the server's answer while
    // the window opens.
    char* names[] = {const_cast<char*>("CLIPBOARD"), const_cast<char*>("TARGETS"),
                     const_cast<char*>("image/png"), const_cast<char*>("image/x-portable-bitmap"),
                     const_cast<char*>("INCR"),      const_cast<char*>("VELUMARK_CLIPBOARD")};
    Atom atoms[std::size(names)] = {};
    if (XInternAtoms(x->display, names, static_cast<int>(std::size(names)), False, atoms) == 0) {
        XDestroyWindow(x->display, x->window);
        return nullptr;
    }
    x->clipboard = atoms[0];
    x->targets = atoms[1];
    x->png = atoms[2];
    x->pbm = atoms[3];
    x->incr = atoms[4];
    x->incoming = atoms[5];
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(x)));
}

X11Clipboard::X11Clipboard(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11Clipboard::~X11Clipboard() {
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    XDestroyWindow(x_->display, x_->window);
}

void X11Clipboard::Offer(std::vector<std::uint8_t> png, std::vector<std::uint8_t> pbm) {
    x_->pngFile = std::make_shared<const std::vector<std::uint8_t>>(std::move(png));
    x_->pbmFile = std::make_shared<const std::vector<std::uint8_t>>(std::move(pbm));
    XSetSelectionOwner(x_->display, x_->clipboard, x_->window, CurrentTime);
    x_->owned = XGetSelectionOwner(x_->display, x_->clipboard) == x_->window;
}

Display::Clipboard X11Clipboard::State() {
    return x_->OtherOwner() && x_->OfferedKind() != None ? Display::Clipboard::PictureOffered
                                                         : Display::Clipboard::Quiet;
}

std::vector<std::uint8_t> X11Clipboard::Take() {
    if (!x_->OtherOwner()) return {};
    const Atom kind = x_->OfferedKind();
    if (kind == None) return {};
    Atom type = None;
    auto file = x_->Convert(kind, &type);
    return file ? std::move(*file) : std::vector<std::uint8_t>{};
}

void X11Clipboard::Handle(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& e = event.syswm.msg->msg.x11.event;
    switch (e.type) {
        case SelectionRequest:
            if (e.xselectionrequest.owner == x_->window) x_->Answer(e.xselectionrequest);
            break;
        case SelectionClear:
            // A notice read before the last Offer took the selection back is old news.
            if (e.xselectionclear.window == x_->window && e.xselectionclear.selection == x_->clipboard &&
                XGetSelectionOwner(x_->display, x_->clipboard) != x_->window) {
                x_->owned = false;
                x_->pngFile.reset();
                x_->pbmFile.reset();
            }
            break;
        case PropertyNotify: x_->NextPiece(e.xproperty); break;
        default: break;
    }
}

}  // namespace display
