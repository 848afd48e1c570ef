/* The floor for the window's first frame: a bare SDL program that opens a window
 * with the hints Velumark's window opens with, shows a 640 x 400 PBM (Velumark's
 * first screen) at a whole scale, and then waits for its close button.
 *   bare_window PBM SCALE
 * bench/start_up.py times it beside Velumark. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

enum { kWidth = 640, kHeight = 400 };

static int ReadPbm(const char* path, unsigned char* bits) {
    FILE* f = fopen(path, "rb");
    int width = 0, height = 0;
    if (f == NULL) return 0;
    const int ok = fscanf(f, "P4 %d %d", &width, &height) == 2 && fgetc(f) != EOF && width == kWidth &&
                   height == kHeight && fread(bits, 1, kWidth / 8 * kHeight, f) == kWidth / 8 * kHeight;
    fclose(f);
    return ok;
}

int main(int argc, char** argv) {
    static unsigned char bits[kWidth / 8 * kHeight];
    if (argc != 3 || !ReadPbm(argv[1], bits)) {
        fputs("usage: bare_window PBM-640x400 SCALE\n", stderr);
        return 2;
    }
    const int scale = atoi(argv[2]);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
                                          kHeight * scale, SDL_WINDOW_RESIZABLE);
    SDL_Surface* target = window != NULL ? SDL_GetWindowSurface(window) : NULL;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target == NULL || picture == NULL) return 1;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Uint32* pixel = (Uint32*)((Uint8*)picture->pixels + y * picture->pitch) + x;
            *pixel = (bits[y * (kWidth / 8) + x / 8] >> (7 - x % 8)) & 1 ? 0xFF000000 : 0xFFFFFFFF;
        }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(picture, NULL, target, NULL);
    SDL_UpdateWindowSurface(window);
    for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
    }
    SDL_Quit();
    return 0;
}
