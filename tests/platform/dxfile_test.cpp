// The ".x" reader: objects, names, children and references of the text and binary forms, the
// packed members of each template, and broken files failing cleanly.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/d3d9/dxfile.h"
#include "support/x_files.h"

namespace {

using testsupport::BinaryX;

// Owns one COM reference and releases it at the end of the scope. The calls below write straight
// into p, so p must be null at that moment: an overwritten pointer would not be released. Pass it
// by reference, since a copy would release the same object a second time.
template <class T>
struct Ref {
    T* p = nullptr;
    ~Ref() {
        if (p) p->Release();
    }
    T* operator->() { return p; }
};

// The file object is released on return and bytes is often a temporary that dies with the calling
// statement, so the tests need an enumerator that goes on working after both are gone.
HRESULT open(const std::string& bytes, Ref<IDirectXFileEnumObject>& objects) {
    Ref<IDirectXFile> file;
    EXPECT_EQ(DirectXFileCreate(&file.p), DXFILE_OK);
    DXFILELOADMEMORY memory{bytes.data(), static_cast<DWORD>(bytes.size())};
    return file->CreateEnumObject(&memory, DXFILELOAD_FROMMEMORY, &objects.p);
}

// size goes in as the buffer's capacity, so a name of up to 63 characters fits with its
// terminator.
std::string nameOf(IDirectXFileObject* o) {
    char name[64] = {};
    DWORD size = sizeof name;
    EXPECT_EQ(o->GetName(name, &size), DXFILE_OK);
    return name;
}

// The object's packed members.
std::vector<uint8_t> bytesOf(IDirectXFileData* d, const char* member = nullptr) {
    // A null member asks for the whole object. The bytes are copied out, so the vector outlives d,
    // but a string member inside it is still a pointer to characters held elsewhere.
    DWORD size = 0;
    void* data = nullptr;
    EXPECT_EQ(d->GetData(member, &size, &data), DXFILE_OK);
    const auto* b = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(b, b + size);
}

// Copies instead of casting, because an offset into a byte vector need not be aligned for T.
// Nothing checks the range, so look at the vector's size first.
template <class T>
T at(const std::vector<uint8_t>& b, size_t offset) {
    T v{};
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

TEST(DirectXFile, TextObjectsComeInFileOrderWithChildrenAndReferences) {
    Ref<IDirectXFileEnumObject> objects;
    ASSERT_EQ(open(testsupport::kTextModel, objects), DXFILE_OK);
    std::vector<std::string> top;
    std::vector<const GUID*> types;
    while (true) {
        Ref<IDirectXFileData> d;
        // The loop ends on whatever is not DXFILE_OK, so an error halfway shows up as a short list
        // in the name check below.
        if (objects->GetNextDataObject(&d.p) != DXFILE_OK) break;
        const GUID* type = nullptr;
        d->GetType(&type);
        top.push_back(nameOf(d.p));
        // The GUID is kept by pointer and read after d has been released, so it has to outlive the
        // object it describes.
        types.push_back(type);
        // Goes down from the set to its unnamed animation, then to the reference inside it, then
        // to the frame referred to. GetNextObject hands out the base interface, and QueryInterface
        // tells a data object from a reference.
        if (top.back() == "Walk") {
            Ref<IDirectXFileObject> animation;
            ASSERT_EQ(d->GetNextObject(&animation.p), DXFILE_OK);
            EXPECT_EQ(nameOf(animation.p), "$NoName$");
            Ref<IDirectXFileData> asData;
            ASSERT_EQ(animation->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&asData.p)), S_OK);
            Ref<IDirectXFileObject> reference;
            ASSERT_EQ(asData->GetNextObject(&reference.p), DXFILE_OK);
            Ref<IDirectXFileDataReference> ref;
            ASSERT_EQ(reference->QueryInterface(IID_IDirectXFileDataReference, reinterpret_cast<void**>(&ref.p)), S_OK);
            Ref<IDirectXFileData> leg;
            // Leg is missing from the top-level names checked below, so resolving has to find
            // objects nested in others too.
            ASSERT_EQ(ref->Resolve(&leg.p), DXFILE_OK);
            EXPECT_EQ(nameOf(leg.p), "Leg");
            const GUID* legType = nullptr;
            leg->GetType(&legType);
            EXPECT_EQ(*legType, TID_Frame);
        }
    }
    EXPECT_EQ(top, (std::vector<std::string>{"Shared", "Root", "Walk"}));   // the template is no object
    EXPECT_EQ(*types[0], TID_Material);
    EXPECT_EQ(*types[2], TID_AnimationSet);
}

TEST(DirectXFile, MembersArePackedInTemplateOrder) {
    Ref<IDirectXFileEnumObject> objects;
    ASSERT_EQ(open(testsupport::kTextModel, objects), DXFILE_OK);
    Ref<IDirectXFileData> material;
    ASSERT_EQ(objects->GetNextDataObject(&material.p), DXFILE_OK);
    std::vector<uint8_t> m = bytesOf(material.p);
    ASSERT_EQ(m.size(), 44u);   // colour 4, power, specular 3, emissive 3 floats
    // With 4-byte floats the colour fills offsets 0 to 15, power sits at 16, and specular starts
    // at 20. Offset 4 is therefore the colour's second float and 28 the third of specular (20 + 2
    // * 4).
    EXPECT_EQ(at<float>(m, 4), 0.5f);
    EXPECT_EQ(at<float>(m, 16), 8.0f);
    EXPECT_EQ(at<float>(m, 28), 0.3f);
    // A named member comes back with everything packed after it: 44 bytes less the 16 of colour
    // leave 28, not the 4 of power alone.
    EXPECT_EQ(bytesOf(material.p, "power").size(), 28u);
    DWORD size = 0;
    void* data = nullptr;
    EXPECT_EQ(material->GetData("nothing", &size, &data), DXFILEERR_NOTFOUND);
    Ref<IDirectXFileObject> texture;
    ASSERT_EQ(material->GetNextObject(&texture.p), DXFILE_OK);
    Ref<IDirectXFileData> t;
    texture->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&t.p));
    std::vector<uint8_t> name = bytesOf(t.p);
    // A string is packed as a pointer to its characters, so the size follows the platform's
    // pointer width. t must stay alive while the text is read.
    ASSERT_EQ(name.size(), sizeof(const char*));
    EXPECT_STREQ(at<const char*>(name, 0), "grass.png");
    Ref<IDirectXFileObject> none;
    EXPECT_EQ(material->GetNextObject(&none.p), DXFILEERR_NOMOREOBJECTS);

    Ref<IDirectXFileData> root;
    ASSERT_EQ(objects->GetNextDataObject(&root.p), DXFILE_OK);
    Ref<IDirectXFileObject> matrix, mesh;
    // Children come in file order, so the matrix has to be taken before the mesh can be reached.
    root->GetNextObject(&matrix.p);
    root->GetNextObject(&mesh.p);
    Ref<IDirectXFileData> meshData;
    mesh->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&meshData.p));
    std::vector<uint8_t> q = bytesOf(meshData.p);
    EXPECT_EQ(at<uint32_t>(q, 0), 5u);
    // The vertices follow the 4-byte vertex count at 12 bytes apiece, which puts vertex 4 at 4 +
    // 48 = 52. All five take 60 bytes, so the face count lies at 64 and the first face at 68.
    EXPECT_EQ(at<float>(q, 4 + 12 * 4), 2.0f);            // vertex 4's x
    EXPECT_EQ(at<uint32_t>(q, 4 + 60), 3u);               // three faces
    EXPECT_EQ(at<uint32_t>(q, 4 + 64), 4u);               // the first has four corners
    // The faces take 14 values, three corner counts and eleven corners, so the whole is 4 + 60 + 4
    // + 56 = 124 bytes.
    EXPECT_EQ(q.size(), 4u + 60 + 4 + (5 + 3 + 6) * 4);   // the faces' counts and corners
}

// The binary form of a frame holding a mesh of one triangle with a texture name and a reference.
std::string binaryModel() {
    BinaryX x;
    x.name("Frame").name("Top").open();
    x.name("FrameTransformMatrix").open().floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1}).close();
    // Three vertices of three floats, then one face with three corners: 0, 1, 2. The mesh stays
    // open so that the material list becomes its child.
    x.name("Mesh").name("Tri").open().integers({3}).floats({0, 0, 0, 1, 0, 0, 0, 1, 0}).integers({1, 3, 0, 1, 2});
    // One material, one face index, and that face uses material 0.
    x.name("MeshMaterialList").open().integers({1, 1, 0});
    x.name("Material").open().floats({1, 1, 1, 1, 4, 0, 0, 0, 0, 0, 0});
    x.name("TextureFilename").open().string("wood.bmp").close();
    // Closes the material, its list and the mesh, which leaves the frame open for the reference.
    x.close().close().close();
    // A name alone between braces, with no template name in front, is a reference, here back to
    // the enclosing frame.
    x.open().name("Top").close();
    x.close();
    return x.bytes();
}

TEST(DirectXFile, BinaryFilesReadLikeTextOnes) {
    Ref<IDirectXFileEnumObject> objects;
    ASSERT_EQ(open(binaryModel(), objects), DXFILE_OK);
    Ref<IDirectXFileData> top;
    ASSERT_EQ(objects->GetNextDataObject(&top.p), DXFILE_OK);
    EXPECT_EQ(nameOf(top.p), "Top");
    Ref<IDirectXFileObject> matrix;
    ASSERT_EQ(top->GetNextObject(&matrix.p), DXFILE_OK);
    Ref<IDirectXFileData> m;
    matrix->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&m.p));
    std::vector<uint8_t> b = bytesOf(m.p);
    ASSERT_EQ(b.size(), 64u);
    // Byte 52 is float 13 of the matrix, the middle one of the 4, 5, 6 written in its last row.
    EXPECT_EQ(at<float>(b, 52), 5.0f);
    Ref<IDirectXFileObject> mesh, reference, end;
    ASSERT_EQ(top->GetNextObject(&mesh.p), DXFILE_OK);
    ASSERT_EQ(top->GetNextObject(&reference.p), DXFILE_OK);
    Ref<IDirectXFileDataReference> ref;
    EXPECT_EQ(reference->QueryInterface(IID_IDirectXFileDataReference, reinterpret_cast<void**>(&ref.p)), S_OK);
    EXPECT_EQ(top->GetNextObject(&end.p), DXFILEERR_NOMOREOBJECTS);
}

TEST(DirectXFile, BrokenFilesFailCleanly) {
    const std::string text = testsupport::kTextModel;
    const std::string binary = binaryModel();
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no header", "Frame { }"},
        {"unknown format", "xof 0302zip 0032"},
        {"text cut short", text.substr(0, text.size() / 2)},
        {"binary cut short", binary.substr(0, binary.size() - 7)},
        {"count past the data", "xof 0302txt 0032\nMesh { 4000000000; 1; 2; 3; }"},
        {"string unterminated", "xof 0302txt 0032\nTextureFilename { \"abc }"},
        {"too deep", "xof 0302txt 0032\n" + std::string(200 * 6, ' ').replace(0, 0, [] {
             // Replacing zero characters at position 0 inserts, so the 200 openings stand in front
             // of the 1200 spaces.
             std::string s;
             for (int i = 0; i < 200; ++i) s += "Frame{";
             return s;
         }())},
        {"reference never closed", "xof 0302txt 0032\nFrame { { A "},
        {"integer past 32 bits", "xof 0302txt 0032\nMesh { 3" + std::string(100, '3') + "; }"},
        {"float past every float", "xof 0302txt 0032\nMaterial { 1e300; 0; 0; 0;; 0; 0;0;0;; 0;0;0;; }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<IDirectXFileEnumObject> objects;
        // The error has to come from opening itself, before an object is asked for, and the out
        // pointer must stay null.
        EXPECT_NE(open(c.bytes, objects), DXFILE_OK);
        EXPECT_EQ(objects.p, nullptr);
    }
    // Every cut of the binary model fails or reads, never more.
    for (size_t n = 0; n < binary.size(); ++n) {
        Ref<IDirectXFileEnumObject> objects;
        // The result is ignored, because a cut may still leave a readable file. The check is that
        // the reader returns at all.
        open(binary.substr(0, n), objects);
    }
    // The fixed seed gives the same damaged files on every run, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string bytes = round % 2 ? text : binary;
        for (int k = 0; k < 8; ++k) bytes[random() % bytes.size()] = static_cast<char>(random());
        Ref<IDirectXFileEnumObject> objects;
        if (open(bytes, objects) != DXFILE_OK) continue;
        // One Ref serves the whole loop, so the step releases the object by hand and clears the
        // pointer. Without the clearing, the destructor would release it again.
        for (Ref<IDirectXFileData> d; objects->GetNextDataObject(&d.p) == DXFILE_OK; d.p->Release(), d.p = nullptr) {
        }
    }
}

TEST(DirectXFile, TemplateBlocksAreCheckedAndUnknownTemplatesPassedOver) {
    Ref<IDirectXFile> file;
    ASSERT_EQ(DirectXFileCreate(&file.p), DXFILE_OK);
    const std::string block = "xof 0302txt 0032\ntemplate Thing { <1-2-3> DWORD n; array FLOAT f[n]; }\n";
    EXPECT_EQ(file->RegisterTemplates(block.data(), static_cast<DWORD>(block.size())), DXFILE_OK);
    EXPECT_NE(file->RegisterTemplates("junk", 4), DXFILE_OK);
    Ref<IDirectXFileEnumObject> objects;
    // open makes its own file object and this text does not declare Thing, so the template
    // registered above is not part of what is read here. Passing over Thing must match its inner
    // braces: Inner may neither end the block early nor be listed.
    ASSERT_EQ(open("xof 0302txt 0032\nThing { 2; 1.0, 2.0; Frame Inner {} }\nFrame After {}\n", objects), DXFILE_OK);
    Ref<IDirectXFileData> d;
    ASSERT_EQ(objects->GetNextDataObject(&d.p), DXFILE_OK);
    EXPECT_EQ(nameOf(d.p), "After");
}

}  // namespace
