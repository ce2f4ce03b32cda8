// KImageHandlerJpg: the JPEG picture codec, over libjpeg, with memory source and destination managers.
#include "framework/image/KImageHandlerJpg.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"

namespace {

// The standard error manager plus the place to jump back to: a library error ends the call, never
// the program.
struct ErrorManager {
    // Must stay the first member: the library is given a pointer to it, and onError casts that
    // pointer back to the whole ErrorManager.
    jpeg_error_mgr standard;
    // Filled by setjmp in decode and encode before the first library call that could raise an
    // error.
    std::jmp_buf back;
};

// Replaces the library's default handler, which would exit the process. The message is printed
// first, then control lands in the setjmp branch of decode or encode, which frees what was
// allocated.
[[noreturn]] void onError(j_common_ptr info) {
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->back, 1);
}

// Source manager over the encoded bytes in memory.
struct MemorySource {
    // First member for the same reason as in ErrorManager: info->src points here and is cast back
    // to MemorySource.
    jpeg_source_mgr standard;
    const JOCTET* buffer;
    std::size_t size;
};

// Has static lifetime because the library goes on reading from it after fillInputBuffer has
// returned.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

// Called by the library when it starts on the header, so the position is set here and not in
// jpeg_memory_src.
void initSource(j_decompress_ptr info) {
    auto* src = reinterpret_cast<MemorySource*>(info->src);
    src->standard.next_input_byte = src->buffer;
    src->standard.bytes_in_buffer = src->size;
}

// The data ran out: end the picture here so that the library finishes what it has.
boolean fillInputBuffer(j_decompress_ptr info) {
    std::fprintf(stderr, "jmem_src: fill_input_buffer: should not be called.\n");
    // A warning is reported and counted but does not jump, unlike ERREXIT, so a picture that is
    // cut short can still be delivered.
    WARNMS(info, JWRN_JPEG_EOF);
    info->src->next_input_byte = kEndOfImage;
    info->src->bytes_in_buffer = 2;
    // TRUE tells the library that bytes are available; FALSE would suspend decoding to wait for
    // more input.
    return TRUE;
}

void skipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* src = info->src;
    // A skip past the end runs through the two-byte end marker repeatedly. With 4 bytes left and a
    // count of 10, the count falls to 6, 4 and 2, and the last two bytes are then stepped over
    // below.
    while (count > static_cast<long>(src->bytes_in_buffer)) {
        count -= static_cast<long>(src->bytes_in_buffer);
        fillInputBuffer(info);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<std::size_t>(count);
}

// Nothing to release, but the library calls through this pointer when it finishes, so it has to
// exist.
void termSource(j_decompress_ptr) {}

void jpeg_memory_src(j_decompress_ptr info, const JOCTET* buffer, std::size_t size) {
    if (!info->src) {
        // Memory from the permanent pool lives until the decompressor is destroyed, so it is not
        // freed separately.
        info->src = static_cast<jpeg_source_mgr*>(
            (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(MemorySource)));
    }
    auto* src = reinterpret_cast<MemorySource*>(info->src);
    src->standard.init_source = initSource;
    src->standard.fill_input_buffer = fillInputBuffer;
    src->standard.skip_input_data = skipInputData;
    src->standard.resync_to_restart = jpeg_resync_to_restart;
    src->standard.term_source = termSource;
    src->standard.next_input_byte = nullptr;
    src->standard.bytes_in_buffer = 0;
    // The encoded bytes are referenced, not copied, and must stay valid until decoding is over.
    src->buffer = buffer;
    src->size = size;
}

// Destination manager over a buffer of fixed capacity.
struct MemoryDestination {
    jpeg_destination_mgr standard;
    JOCTET* buffer;
    std::size_t capacity;
};

void initDestination(j_compress_ptr info) {
    auto* dest = reinterpret_cast<MemoryDestination*>(info->dest);
    if (!dest->buffer) {
        std::fprintf(stderr, "jmem_dest: init_destination: buffer not allocated\n");
        ERREXIT(info, JERR_BUFFER_SIZE);
    }
    // The library moves next_output_byte and lowers free_in_buffer as it writes; buffer and
    // capacity keep their values.
    dest->standard.next_output_byte = dest->buffer;
    dest->standard.free_in_buffer = dest->capacity;
}

// The buffer cannot grow, so running out of room ends the encode through the error jump. The
// return is there for the signature, as ERREXIT does not come back.
boolean emptyOutputBuffer(j_compress_ptr info) {
    std::fprintf(stderr, "jmem_dest: empty_output_buffer: buffer should not ever be full\n");
    ERREXIT(info, JERR_BUFFER_SIZE);
    return TRUE;
}

// Nothing to flush: the bytes are already in place, and encode works out their number from
// free_in_buffer.
void termDestination(j_compress_ptr) {}

void jpeg_memory_dest(j_compress_ptr info, JOCTET* buffer, std::size_t capacity) {
    if (!buffer) {
        std::fprintf(stderr, "jpeg_memory_dest: memory buffer needs to be allocated\n");
        ERREXIT(info, JERR_BUFFER_SIZE);
    }
    if (!info->dest) {
        info->dest = static_cast<jpeg_destination_mgr*>((*info->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(MemoryDestination)));
    }
    auto* dest = reinterpret_cast<MemoryDestination*>(info->dest);
    dest->standard.init_destination = initDestination;
    dest->standard.empty_output_buffer = emptyOutputBuffer;
    dest->standard.term_destination = termDestination;
    dest->buffer = buffer;
    dest->capacity = capacity;
}

}  // namespace

bool KImageHandlerJpg::decode(const unsigned char* data, std::size_t size, KImage* image) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = onError;
    // Both pointers change after setjmp, so without volatile their values would be indeterminate
    // after the jump back. Starting from null makes the deletes in the error branch harmless at
    // whatever point the error comes.
    std::uint32_t* volatile pixels = nullptr;
    unsigned char* volatile row = nullptr;
    if (setjmp(errors.back)) {
        delete[] pixels;
        delete[] row;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_memory_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);

    const int components = info.output_components;
    // One component is grey and three are colour; four-component files such as CMYK are refused.
    if (components != 1 && components != 3) {
        KMiscTools::log("Jpeg: unsupported number of color components (%d)", components);
        jpeg_destroy_decompress(&info);
        return false;
    }
    const JDIMENSION width = info.output_width, height = info.output_height;
    pixels = new (std::nothrow) std::uint32_t[std::size_t(width) * height];
    row = new (std::nothrow) unsigned char[std::size_t(width) * components];
    // Jumps to the branch above, which also frees whichever of the two allocations succeeded.
    if (!pixels || !row) ERREXIT1(&info, JERR_OUT_OF_MEMORY, 0);

    while (info.output_scanline < height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const JDIMENSION y = info.output_scanline;
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        std::uint32_t* dst = pixels + std::size_t(y) * width;
        const unsigned char* src = row;
        for (JDIMENSION x = 0; x < width; x++) {
            if (components == 1) {
                dst[x] = kImagePixel(src[0], src[0], src[0], 255);
                src += 1;
            } else {
                dst[x] = kImagePixel(src[0], src[1], src[2], 255);
                src += 3;
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // The scratch row ends here, while pixels is passed on to the image and is not freed.
    delete[] row;
    image->setImage(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), false, pixels);
    return true;
}

bool KImageHandlerJpg::encode(unsigned char*& buffer, std::size_t& size, KImage* image, long quality) {
    if (!image || !image->getPixels()) return false;
    const std::int32_t width = image->getWidth(), height = image->getHeight();
    if (width <= 0 || height <= 0) return false;
    // Fixed upper bound for the output, since the destination does not grow: 6 bytes a pixel plus
    // 4096, so 100 x 100 pixels reserve 64096 bytes.
    const std::size_t capacity = std::size_t(width) * height * 6 + 4096;

    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = onError;
    // A failed allocation is noticed only after setjmp and jpeg_create_compress, so that the
    // shared error branch can do the cleanup.
    unsigned char* volatile out = new (std::nothrow) unsigned char[capacity];
    unsigned char* volatile row = new (std::nothrow) unsigned char[std::size_t(width) * 3];
    if (setjmp(errors.back)) {
        delete[] out;
        delete[] row;
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    if (!out || !row) ERREXIT1(&info, JERR_OUT_OF_MEMORY, 0);
    jpeg_memory_dest(&info, out, capacity);
    // Size, component count and colour space have to be set before jpeg_set_defaults, which
    // derives its settings from the colour space.
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // The library clamps the quality to 1 to 100. TRUE keeps the quantisation tables within the
    // baseline range.
    jpeg_set_quality(&info, static_cast<int>(quality), TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::uint32_t* pixels = image->getPixels();
    while (info.next_scanline < info.image_height) {
        const std::uint32_t* src = pixels + std::size_t(info.next_scanline) * width;
        for (std::int32_t x = 0; x < width; x++) {
            // The low byte is red and the top byte, alpha, is dropped: 0xFF336699 is written as
            // 0x99, 0x66, 0x33.
            row[x * 3] = src[x] & 0xFF;
            row[x * 3 + 1] = (src[x] >> 8) & 0xFF;
            row[x * 3 + 2] = (src[x] >> 16) & 0xFF;
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Has to be read before the compressor is destroyed, because dest lives in its memory pool.
    // With 64096 bytes of capacity and 60000 free, the size is 4096.
    size = capacity - info.dest->free_in_buffer;
    jpeg_destroy_compress(&info);
    delete[] row;
    // The caller receives an array from new[] and has to free it. On the failing paths buffer and
    // size are left as they were.
    buffer = out;
    return true;
}
