#include "engine/gl/ui_pass.h"

#include "engine/gl/device.h"
#include "engine/gl/programs.h"
#include "engine/gl/stream.h"

namespace engine::gl {

UiPass::UiPass(Device& device, const Programs& programs, TextureCache& textures, Stream& stream)
    : device_(&device), programs_(&programs), textures_(&textures), stream_(&stream) {}

UiPass::~UiPass() = default;

void UiPass::Draw(World&, const RenderTarget&, glm::vec2) {}

}  // namespace engine::gl
