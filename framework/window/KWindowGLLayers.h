// What the OpenGL window asks of the OpenGL picture, batch and pixel-shader layers: binding to the
// window, the filled rectangle of its bars and brightness overlay, the end of a frame, releasing
// device data, the render-target test and the current fragment program. The layers live in
// framework/graphics/ (KGraphicGL, KBatchGL, KPixelShaderGL).
#pragma once

#include <cstdint>

class KWindowGL;
class KPixelShader;

void glLayerBindWindow(KWindowGL* window);
// A rectangle in game coordinates (y downwards, turned upwards by the flip height).
void glLayerFillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
void glLayerEndFrame();
void glLayerReleaseBatches();
void glLayerReleasePictures();
// Whether a 256 x 256 true-colour render target with alpha and without depth can be made.
bool glLayerRenderTargetTest();
// Binds the shader's fragment program (null: fixed-function drawing again).
void glLayerSetPixelShader(KPixelShader* shader);
void glLayerSetPixelShaderConstant(KPixelShader* shader, std::int32_t index, const float* values);
