// Renders SVG pictures through SDL_image's own rasteriser, the one the game
// uses, onto one contact sheet, so the art is judged as the game will draw it.
//
//   sheet OUT.png CELL COLUMNS < list-of-svg-files
//   sheet --stack OUT.png A.png B.png ...   (one under the other)
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

// Takes the output path from argv[2] and the pictures from argv[3] on. The result is as wide as
// the widest part and as high as all together: 300x100 over 200x50 gives 300x150, the second drawn
// at x 50, y 100. A part that cannot be loaded ends the run with 1 before anything is written.
static int Stack(int argc, char** argv) {
    std::vector<SDL_Surface*> parts;
    int width = 0, height = 0;
    for (int k = 3; k < argc; ++k) {
        SDL_Surface* part = IMG_Load(argv[k]);
        if (!part) return 1;
        parts.push_back(part);
        width = std::max(width, part->w);
        height += part->h;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The opaque fill shows beside parts narrower than the sheet.
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0x5a, 0x3a, 0x2a));
    int y = 0;
    for (SDL_Surface* part : parts) {
        SDL_Rect at{(width - part->w) / 2, y, part->w, part->h};
        SDL_BlitSurface(part, nullptr, out, &at);
        y += part->h;
        SDL_FreeSurface(part);
    }
    const int saved = IMG_SavePNG(out, argv[2]);
    SDL_FreeSurface(out);
    return saved == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--stack") return Stack(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: sheet OUT.png CELL COLUMNS < files\n");
        return 2;
    }
    const int cell = std::stoi(argv[2]);
    const int columns = std::stoi(argv[3]);
    std::vector<std::string> files;
    for (std::string line; std::getline(std::cin, line);)
        if (!line.empty()) files.push_back(line);
    // Rounds up so a last, partly filled row gets its space: 7 files in 3 columns make (7 + 2) / 3
    // = 3 rows. The column count is a divisor and must not be 0.
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    const int pad = cell / 10;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * (cell + pad) + pad, rows * (cell + pad) + pad,
                                                        32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x5a, 0x3a, 0x2a));
    int failed = 0;
    for (std::size_t k = 0; k < files.size(); ++k) {
        // With cell 100, pad 10 and 3 columns, picture 4 stands in column 1 of row 1, at x and y
        // 10 + 110 = 120.
        const int x = pad + static_cast<int>(k % columns) * (cell + pad);
        const int y = pad + static_cast<int>(k / columns) * (cell + pad);
        SDL_Rect back{x, y, cell, cell};
        SDL_FillRect(sheet, &back, SDL_MapRGB(sheet->format, (k / columns) % 2 ? 0x7a : 0x6e, 0x52, 0x3e));
        SDL_RWops* rw = SDL_RWFromFile(files[k].c_str(), "rb");
        // Draw at the picture's own aspect, fitted into the cell.
        SDL_Surface* probe = rw ? IMG_LoadSizedSVG_RW(rw, 0, 0) : nullptr;
        // The SVG loader leaves the stream open, so it is closed here whether or not a picture
        // came out.
        if (rw) SDL_RWclose(rw);
        // An unreadable file leaves its cell empty and the rest are still drawn, but the exit code
        // becomes 1.
        if (!probe) {
            std::fprintf(stderr, "cannot read %s\n", files[k].c_str());
            ++failed;
            continue;
        }
        // The smaller ratio makes both sides fit: 200x100 in a cell of 100 scales by 0.5 to
        // 100x50. Small pictures are enlarged the same way.
        const double scale = std::min(double(cell) / probe->w, double(cell) / probe->h);
        const int w = std::max(1, int(probe->w * scale)), h = std::max(1, int(probe->h * scale));
        SDL_FreeSurface(probe);
        // The file is opened again to rasterise it at its final size, instead of stretching the
        // pixels of the probe.
        rw = SDL_RWFromFile(files[k].c_str(), "rb");
        SDL_Surface* pic = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        if (!pic) {
            ++failed;
            continue;
        }
        SDL_Rect at{x + (cell - w) / 2, y + (cell - h) / 2, w, h};
        // Blending lets the cell's backing show through the transparent parts.
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(pic, nullptr, sheet, &at);
        SDL_FreeSurface(pic);
    }
    IMG_SavePNG(sheet, argv[1]);
    SDL_FreeSurface(sheet);
    return failed ? 1 : 0;
}
