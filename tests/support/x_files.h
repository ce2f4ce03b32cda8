// Hand-made ".x" files for the reader and import tests: a text model using every template the
// import reads, and the binary form built token by token.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

// Two frames (the second with two meshes), materials with textures, normals, coordinates, colours,
// extra coordinates, a skin and an animation set with every key type.
inline const char* const kTextModel = R"X(xof 0302txt 0032
template Frame {
 <3D82AB46-62DA-11cf-AB39-0020AF71E433>
 [...]
}
Material Shared {
  1.0; 0.5; 0.25; 1.0;;
  8.0;
  0.1; 0.2; 0.3;;
  0.0; 0.0; 0.0;;
  TextureFilename { "grass.png"; }
}
Frame Root {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 5,6,7,1;; }
  Mesh Quad {
    5;
    0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;, 2;2;2;;
    3;
    4;0,1,2,3;,
    2;0,4;,
    5;0,1,2,3,4;;
    MeshNormals {
      1; 0;0;1;;
      3; 4;0,0,0,0;, 2;0,0;, 5;0,0,0,0,0;;
    }
    MeshTextureCoords { 2; 0.5;0.25;, 1;1;; }
    MeshVertexColors { 1; 2; 1.2;0.5;-0.3;1;;; }
    FVFData { 258; 4; 1065353216, 1073741824, 1077936128, 1082130432; }
    MeshMaterialList {
      2; 2; 0, 1;;
      { Shared }
      Material { 0;0;1;1;; 2;; 1;1;1;; 0.5;0.5;0.5;; TextureFilename { "sky.png"; } }
    }
    XSkinMeshHeader { 2; 3; 1; }
    SkinWeights { "Root"; 2; 0, 3; 0.25, 0.75; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; }
  }
  Frame Leg {
    Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }
    Mesh Second { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,2,1;; }
  }
}
AnimationSet Walk {
  Animation {
    { Leg }
    AnimationOptions { 1; 1; }
    AnimationKey { 0; 2; 0; 4; 0.7071, 0.7071, 0, 0;;, 10; 4; 1, 0, 0, 0;;; }
    AnimationKey { 2; 1; 30; 3; 1, 2, 3;;; }
    AnimationKey { 4; 2; 5; 16; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;;, 5; 16; 3,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;;; }
  }
}
)X";

// Binary ".x" tokens, written as the format lays them out.
class BinaryX {
public:
    BinaryX() : bytes_("xof 0302bin 0032") {}
    BinaryX& name(const std::string& n) { return word(1).dword(static_cast<uint32_t>(n.size())).raw(n); }
    BinaryX& string(const std::string& s) { return word(2).dword(static_cast<uint32_t>(s.size())).raw(s).word(20); }
    BinaryX& integers(std::initializer_list<uint32_t> v) { return integerList(std::vector<uint32_t>(v)); }
    BinaryX& floats(std::initializer_list<float> v) { return floatList(std::vector<float>(v)); }
    BinaryX& integerList(const std::vector<uint32_t>& v) {
        word(6).dword(static_cast<uint32_t>(v.size()));
        for (uint32_t x : v) dword(x);
        return *this;
    }
    BinaryX& floatList(const std::vector<float>& v) {
        word(7).dword(static_cast<uint32_t>(v.size()));
        for (float x : v) {
            uint32_t bits = 0;
            std::memcpy(&bits, &x, 4);
            dword(bits);
        }
        return *this;
    }
    BinaryX& open() { return word(10); }
    BinaryX& close() { return word(11); }
    const std::string& bytes() const { return bytes_; }

private:
    BinaryX& word(uint16_t w) { return raw(std::string(reinterpret_cast<const char*>(&w), 2)); }
    BinaryX& dword(uint32_t d) { return raw(std::string(reinterpret_cast<const char*>(&d), 4)); }
    BinaryX& raw(const std::string& s) {
        bytes_ += s;
        return *this;
    }
    std::string bytes_;
};

// The binary form of a text file: names, strings and braces token by token, runs of whole numbers
// as integer lists and runs of numbers with a point as float lists; templates and references
// keep their shape. Comments are not allowed in the text.
inline std::string binaryFromText(const std::string& text) {
    BinaryX x;
    std::string pending;   // "i" or "f": the kind of the run being gathered
    std::vector<uint32_t> ints;
    std::vector<float> reals;
    auto flush = [&] {
        if (!ints.empty()) x.integerList(ints);
        if (!reals.empty()) x.floatList(reals);
        ints.clear();
        reals.clear();
    };
    for (size_t i = 16; i < text.size();) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';') {
            ++i;
        } else if (c == '[') {
            i = text.find(']', i) + 1;
        } else if (c == '<') {
            i = text.find('>', i) + 1;
        } else if (c == '{' || c == '}') {
            flush();
            if (c == '{') x.open();
            else x.close();
            ++i;
        } else if (c == '"') {
            flush();
            const size_t end = text.find('"', i + 1);
            x.string(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
            size_t end = i;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '-' ||
                                         text[end] == '.' || text[end] == 'e'))
                ++end;
            const std::string number = text.substr(i, end - i);
            if (number.find('.') != std::string::npos) {
                if (!ints.empty()) flush();
                reals.push_back(std::strtof(number.c_str(), nullptr));
            } else {
                if (!reals.empty()) flush();
                ints.push_back(static_cast<uint32_t>(std::strtol(number.c_str(), nullptr, 10)));
            }
            i = end;
        } else {
            flush();
            size_t end = i;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
            x.name(text.substr(i, end - i));
            i = end;
        }
    }
    flush();
    return x.bytes();
}

}  // namespace testsupport
