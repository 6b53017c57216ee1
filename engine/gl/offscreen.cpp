/*
 * Keeps a framebuffer backed by renderbuffers, and moves pixels between targets or back to the
 * CPU. The GL names live as long as the object, while Resize replaces only the storage behind them
 * and checks completeness again.
 */
#include "engine/gl/offscreen.h"

#include "engine/core/log.h"
#include "engine/gl/device.h"

namespace engine::gl {

Offscreen::Offscreen(Device& device, int width, int height) : device_(&device) {
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  Resize(width, height);
}

Offscreen::~Offscreen() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
}

void Offscreen::Resize(int width, int height) {
  // A zero or negative size is raised to 1. Since width_ and height_ start at 0, the constructor's
  // call always gets past the equality test and allocates.
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  device_->BindFramebuffer(framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete_) log::Error("gl: offscreen frame {0}x{1} is not a complete framebuffer", width, height);
}

std::vector<std::uint8_t> ReadPixels(Device& device, const RenderTarget& target) {
  // Widening before the multiplication keeps large targets from overflowing int; 640x480 needs
  // 1,228,800 bytes. Rows of 4-byte pixels also meet GL's default pack alignment without padding.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height) * 4);
  device.BindFramebuffer(target.framebuffer);
  glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

void Blit(Device& device, const RenderTarget& source, const RenderTarget& destination, int x, int y, int width,
          int height) {
  // The scissor test clips blits too, so a leftover rectangle would cut the copy.
  device.SetScissor(false);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.framebuffer);
  // The destination is given by its corners, hence x + width. Linear filtering is allowed because
  // only colour is copied; GL rejects it for depth.
  glBlitFramebuffer(0, 0, source.width, source.height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  // The two binds above went straight to GL rather than through Device, so Device must not rely on
  // the binding it set earlier.
  device.Invalidate();
}

}  // namespace engine::gl
