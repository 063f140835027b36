// Renderer: the GLES2 batcher. During a frame, nodes queue quads and commands (clears,
// render targets, scissor clips); at the end the renderer sorts each level by global z-order
// (stable, so the tree's order holds among equals), merges quads of the same texture, blend
// function and shader into one draw call (also into an earlier one that nothing drawn since
// overlaps), drops what an unblended quad over the whole target hides, streams every vertex of
// the frame through one buffer and draws with one static index buffer.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class GLView;

enum class ShaderKind : uint8_t { TextureColor, Color };

// What a quad is drawn with; quads batch while their materials are equal.
struct Material {
    GLuint texture = 0;
    BlendFunc blend;
    ShaderKind shader = ShaderKind::TextureColor;
    bool operator==(const Material&) const = default;
};

// A framebuffer to draw into: its pixels, and the space in points that covers them.
struct RenderTarget {
    GLuint framebuffer = 0;
    int pixelWidth = 0, pixelHeight = 0;
    Size pointSize;
    // The target's first pixel in its framebuffer: not (0, 0) for a letterboxed frame.
    int originX = 0, originY = 0;
    // Whether the framebuffer holds more than the target: bars beside a letterboxed frame,
    // which may lie on one side only when they are a pixel wide in all.
    bool boxed = false;
    bool letterboxed() const { return boxed || originX != 0 || originY != 0; }
};

// Counted from the end of the last frame, so a target drawn between two frames counts in the
// second: draw calls, quads drawn, texture bind changes, and the pixels the quads filled (their
// areas within the clip), blended or with blending off, into the frame and into targets.
struct RenderStats {
    uint32_t drawCalls = 0;
    uint32_t quads = 0;
    uint32_t textureBinds = 0;
    double blendedPixels = 0;
    double opaquePixels = 0;
    double targetBlendedPixels = 0;
    double targetOpaquePixels = 0;
};

// The box of some quads' corners, in points of their target; boxes that only touch overlap.
struct QuadBounds {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool overlaps(const QuadBounds& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    QuadBounds joined(const QuadBounds& o) const;
};

class Renderer {
  public:
    // Needs the view's context current. Null, with a log line, when the shaders do not build.
    static std::unique_ptr<Renderer> create(GLView* view);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void setClearColor(Color4F color) { clearColor_ = color; }
    Color4F getClearColor() const { return clearColor_; }

    // The frame draws into the view's default framebuffer, `designSize` stretched over it.
    void beginFrame(Size designSize);
    // Draws everything queued, then runs the tasks waiting for a drawn frame.
    void endFrame();
    bool isInFrame() const { return inFrame_; }
    // The frame's target: the view's pixels and the design frame.
    const RenderTarget& getFrameTarget() const { return frameTarget_; }

    // Queues one quad and returns where to write its corners.
    Quad* addQuad(const Material& material, float globalZ) {
        std::vector<Command>& commands = groups_[openGroups_.back()].commands;
        const uint32_t index = uint32_t(quads_.size());
        if (!commands.empty()) {
            Command& last = commands.back();
            if (last.kind == Command::Quads && last.z == globalZ && last.material == material &&
                last.first + last.count == index) {
                ++last.count;
                return &quads_.emplace_back();
            }
        }
        commands.push_back({Command::Quads, globalZ, material, index, 1, {}});
        return &quads_.emplace_back();
    }
    // Fills the current target (inside the current clip) with one colour.
    void addClear(Color4F color, float globalZ);

    // What is queued until the pop draws into `target`, cleared first when `clear` is given.
    // Outside a frame the target is drawn at once when it is popped.
    void pushRenderTarget(const RenderTarget& target, float globalZ,
                          std::optional<Color4F> clear = std::nullopt);
    void popRenderTarget();
    // What is queued until the pop is clipped to `rect` (points of the current target),
    // within any clip around it.
    void pushScissor(const Rect& rect, float globalZ);
    void popScissor();

    // Runs once, right after the next frame has been drawn (before the buffers swap).
    void runAfterNextFrame(std::function<void()> task) { afterFrame_.push_back(std::move(task)); }

    // Headless runs look at few frames. While off, a frame that no task waits for and that
    // draws into no render target of its own is queued but not drawn.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

    const RenderStats& getStats() const { return stats_; }

  private:
    struct Command {
        enum Kind : uint8_t { Quads, Group, Clear } kind = Quads;
        float z = 0;
        Material material;
        uint32_t first = 0; // first quad, or the group's index
        uint32_t count = 0;
        Color4F color;
    };
    struct Group {
        enum Kind : uint8_t { Target, Scissor } kind = Target;
        RenderTarget target;
        std::optional<Color4F> clear;
        Rect clip;
        std::vector<Command> commands;
    };
    // A run of queued quads a draw takes, and the next run of the same draw.
    struct Piece {
        uint32_t first = 0, count = 0;
        uint32_t next = UINT32_MAX;
    };
    struct Op {
        enum Kind : uint8_t { Draw, BeginTarget, EndTarget, BeginScissor, EndScissor, Clear };
        Kind kind = Draw;
        Material material;
        uint32_t first = 0; // first quad of the stream, or the group's index
        uint32_t count = 0;
        bool untinted = false; // every vertex opaque white
        Color4F color;
        uint32_t firstPiece = 0, lastPiece = 0;
        QuadBounds bounds;
    };
    struct Clip {
        bool on = false;
        GLint x = 0, y = 0;
        GLsizei width = 0, height = 0;
    };

    explicit Renderer(GLView* view) : view_(view) {}
    bool init();
    uint32_t openGroup(Group::Kind kind, float globalZ);
    void closeGroup(Group::Kind kind);
    static Op marker(Op::Kind kind, uint32_t group);
    void flatten(uint32_t group, const RenderTarget& target);
    void addDraw(const Command& command, const RenderTarget& target);
    void addPiece(Op* into, const Material& material, uint32_t first, uint32_t count,
                  const QuadBounds& bounds);
    Op* joinableDraw(const Material& material, const QuadBounds& bounds);
    bool overlapsQuads(const Op& op, const QuadBounds& bounds) const;
    void dropHiddenDraws();
    void layOutStream();
    void drawPass(uint32_t rootGroup);
    void execute(const Op& op);
    void draw(const Op& op);
    void countFill(const Op& op);
    void bindTarget(const RenderTarget& target);
    void clearBars();
    void applyClip(const Clip& clip);
    void useProgram(ShaderProgram* program);
    void bindTexture(GLuint texture);
    void setBlend(BlendFunc blend);
    void pointAttributesAt(uint32_t firstQuad);
    void resetQueue();
    RenderStats& stats() { return inFrame_ ? stats_ : between_; }

    GLView* view_ = nullptr;
    ShaderProgram textureColor_;
    ShaderProgram texture_;
    ShaderProgram color_;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    bool restart_ = false; // the index buffer restarts the triangle list every 170 quads
    Color4F clearColor_{0, 0, 0, 1};
    RenderTarget frameTarget_;
    bool inFrame_ = false;

    // Queue of the frame (or of a target drawn outside a frame).
    std::vector<Quad> quads_;
    std::vector<Group> groups_;
    uint32_t groupsUsed_ = 0;
    std::vector<uint32_t> openGroups_;

    // The pass being drawn: quads in drawing order and the GL work to do.
    std::vector<Quad> stream_;
    std::vector<Op> ops_;
    std::vector<Piece> pieces_;
    std::vector<QuadBounds> quadBounds_; // of each queued quad, by its index
    std::vector<const RenderTarget*> targets_;
    std::vector<Clip> clips_;

    // GL state as last set, to skip redundant calls.
    ShaderProgram* program_ = nullptr;
    GLuint boundTexture_ = 0;
    BlendFunc blend_;
    uint32_t attributeBase_ = UINT32_MAX;
    float projection_[4] = {};
    uint32_t projectionVersion_ = 0;

    std::vector<std::function<void()>> afterFrame_;
    bool drawEveryFrame_ = true;
    RenderStats stats_;
    // What passes drawn since the last frame ended count, until the next frame begins.
    RenderStats between_;
};

} // namespace engine
