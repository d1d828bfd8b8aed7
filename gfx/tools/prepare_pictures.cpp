// vesk-prepare-pictures OUT.cpp PICTURE...: decodes each picture file (.bmp or .ico)
// with the program's own decoders and writes the pixels as the C++ tables of
// gfx/picture_prepared.h, so that the program starts without decoding them.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/picture.h"

namespace {

using namespace vesk;

// Keeps what follows the last slash, "art/banner.bmp" giving "banner.bmp", because pictures are
// looked up by bare file name. A path without a slash is returned whole.
std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 stands for wrong usage; 1 for a file that cannot be read, decoded or written.
    if (argc < 2) {
        std::fprintf(stderr, "usage: vesk-prepare-pictures OUT.cpp PICTURE...\n");
        return 2;
    }
    std::vector<std::pair<std::string, Picture>> pictures;
    for (int a = 2; a < argc; ++a) {
        std::ifstream in(argv[a], std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that did not open has its fail bit set without the end-of-file bit and stops
        // here. An empty one passes and is left to decode_picture.
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "vesk-prepare-pictures: cannot read %s\n", argv[a]);
            return 1;
        }
        const std::string name = file_name_of(argv[a]);
        Result<Picture> p = decode_picture(name, bytes);
        // The first bad picture ends the run before the output file is opened, so an existing
        // OUT.cpp keeps its contents.
        if (!p) {
            std::fprintf(stderr, "vesk-prepare-pictures: %s\n", p.error().to_string().c_str());
            return 1;
        }
        pictures.emplace_back(name, std::move(*p));
    }
    // Gives the table the name order that prepared_pictures() promises. It also fixes the number p
    // in the array names, so with distinct names the order of the arguments does not change the
    // output.
    std::sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::ostringstream out;
    out << "// Written by vesk-prepare-pictures: the embedded pictures' pixels.\n"
           "#include \"gfx/picture_prepared.h\"\n\nnamespace vesk {\nnamespace {\n";
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        const Picture& pic = pictures[p].second;
        for (std::size_t i = 0; i < pic.images.size(); ++i) {
            if (pic.images[i].image.argb.empty()) continue;  // an array may not be empty
            // Picture and image number make the name unique: the second image of the first picture
            // is kPixels0_1.
            out << "constexpr std::uint32_t kPixels" << p << "_" << i << "[] = {";
            const std::vector<std::uint32_t>& px = pic.images[i].image.argb;
            for (std::size_t k = 0; k < px.size(); ++k) {
                if (k % 8 == 0) out << "\n   ";
                char buf[16];
                // Each value takes 12 characters, as in " 0xff00ff00,", plus the terminating null,
                // which fits in 16.
                std::snprintf(buf, sizeof buf, " 0x%08x,", px[k]);
                out << buf;
            }
            out << "\n};\n";
        }
        // Written after the picture's pixel arrays and before kPictures, since each table refers
        // by name to the ones ahead of it.
        out << "constexpr PreparedImage kImages" << p << "[] = {\n";
        for (std::size_t i = 0; i < pic.images.size(); ++i) {
            const IconEntry& e = pic.images[i];
            out << "    {" << e.image.width << ", " << e.image.height << ", " << e.bits_per_pixel << ", ";
            // An image without pixels got no kPixels array above, so its span is written as empty.
            if (e.image.argb.empty()) out << "{}},\n";
            else out << "kPixels" << p << "_" << i << "},\n";
        }
        out << "};\n";
    }
    out << "constexpr PreparedPicture kPictures[] = {\n";
    for (std::size_t p = 0; p < pictures.size(); ++p)
        out << "    {\"" << pictures[p].first << "\", "
            << (pictures[p].second.kind == PictureKind::Icon ? "PictureKind::Icon" : "PictureKind::Bitmap")
            << ", kImages" << p << "},\n";
    // The unnamed namespace is closed first: the tables stay private to the generated file, while
    // prepared_pictures() can be linked from others.
    out << "};\n}  // namespace\n\nstd::span<const PreparedPicture> prepared_pictures() { return kPictures; }\n\n"
           "}  // namespace vesk\n";

    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    // Covers a failed open too, because the stream keeps its fail bit through the write.
    if (!file.good()) {
        std::fprintf(stderr, "vesk-prepare-pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
