// ParticleSystem: loading, the per-frame update and the batched quads of the particles.
#include "engine/fx/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const std::string kUpdateKey = "ParticleSystem::update";
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// Clamping first keeps the cast within a byte, and the added half rounds to nearest: 0.5 becomes
// 128, 1.7 becomes 255.
uint8_t channel(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Keeps the trailing slash so a file name can be appended directly: "fx/fire.plist" gives "fx/", a
// bare name gives nothing.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    system->autorelease();
    const std::vector<uint8_t> data =
        FileUtils::getInstance()->getDataFromFile(plistFile, FileKind::Plist);
    // A file without data, or one that does not parse, still yields a system, but configure never
    // runs for it, so update and draw depend on empty_ to skip it.
    if (data.empty()) return system;
    const std::optional<ParticleConfig> config = ParticleConfig::fromText(
        reinterpret_cast<const char*>(data.data()), data.size(), plistFile);
    if (config) system->configure(*config, plistFile);
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* system = new ParticleSystem();
    system->autorelease();
    system->configure(config, "");
    return system;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

void ParticleSystem::configure(const ParticleConfig& config, const std::string& plistFile) {
    emitter_ = ParticleEmitter(config);
    positionType_ = config.positionType;
    blend_ = {GLenum(config.blendSource), GLenum(config.blendDestination)};
    // The file's source position becomes the node's own position, so a caller that wants another
    // place must set it after creation.
    setPosition(config.sourcePosition);
    loadTexture(config, plistFile);
    empty_ = false;
}

// An embedded picture wins; if it does not decode, the file name is tried as though nothing had
// been embedded.
void ParticleSystem::loadTexture(const ParticleConfig& config, const std::string& plistFile) {
    if (!config.textureImage.empty()) {
        const Image image = Image::decodePng(config.textureImage, plistFile);
        if (!image.empty()) {
            setTexture(Texture2D::createWithImage(image));
            return;
        }
    }
    if (config.textureFileName.empty()) return;
    // Designers save the picture beside the plist.
    const std::string beside = folderOf(plistFile) + config.textureFileName;
    // Without a folder both candidates are the same name, so the file check is skipped.
    const bool found =
        !folderOf(plistFile).empty() && FileUtils::getInstance()->isFileExist(beside);
    setTexture(TextureCache::getInstance()->addImage(found ? beside : config.textureFileName));
}

void ParticleSystem::setTexture(Texture2D* texture) {
    // Retaining before releasing keeps the picture alive when the same texture is set again; null
    // just drops the current one.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    schedule([this](float dt) { update(dt); }, 0, Node::kRepeatForever, 0, kUpdateKey);
}

void ParticleSystem::update(float dt) {
    if (empty_) return;
    // The emitter stamps this world position on new particles, which is what lets draw leave Free
    // ones behind when the node moves.
    emitter_.update(dt, convertToWorldSpace({0, 0}));
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& t) {
    if (empty_ || !texture_ || texture_->isEmpty() || emitter_.particleCount() == 0) return;
    // A system scaled to nothing shows nothing, and its space cannot be inverted.
    if (t.a * t.d - t.b * t.c == 0) return;
    // Only Free is treated specially; Relative and Grouped particles both follow the node.
    const bool free = positionType_ == PositionType::Free;
    const AffineTransform worldToNode = free ? t.inverse() : AffineTransform();
    const float opacity = getDisplayedOpacity() / 255.0f;
    // Files name their factors for straight-alpha pictures; textures hold premultiplied alpha.
    // A source factor of SRC_ALPHA on straight colours equals ONE on premultiplied ones, so
    // that pair keeps the look the file was made for.
    BlendFunc blend = blend_;
    if (blend.src == GL_SRC_ALPHA) blend.src = GL_ONE;
    const bool premultiply = blend.src == GL_ONE;
    const Material material{texture_->getName(), blend, ShaderKind::TextureColor};
    const float z = getGlobalZOrder();
    for (const Particle& p : emitter_.particles()) {
        // For a Free particle the emission point is brought back into node space before its own
        // offset is added. Emitted at world x 100 with offset 5, under an unscaled node now at
        // 130, it gets local x -30 + 5 = -25, which t maps back to 105.
        const Vec2 local = free ? worldToNode.apply(p.origin) + p.pos : p.pos;
        const Vec2 centre = t.apply(local);
        const float half = p.size / 2;
        const float radians = p.rotation * kRadiansPerDegree;
        // Half-size axes of the particle (rotated clockwise), taken into world space.
        const float cs = std::cos(radians) * half, sn = std::sin(radians) * half;
        // Only the linear part of t is used, since centre already holds the translation. With an
        // identity t and 90 degrees, ax is (0, -half) and ay is (half, 0), a clockwise turn in
        // y-up space.
        const Vec2 ax(t.a * cs - t.c * sn, t.b * cs - t.d * sn);
        const Vec2 ay(t.a * sn + t.c * cs, t.b * sn + t.d * cs);
        const float a = std::clamp(p.color.a * opacity, 0.0f, 1.0f);
        // Premultiplied colours must fade along with alpha: full red at alpha 0.5 is stored as 128
        // with alpha 128. Under another source factor red stays 255 and the blending applies the
        // factor itself.
        const float k = premultiply ? a : 1.0f;
        const uint8_t r = channel(p.color.r * k), g = channel(p.color.g * k),
                      b = channel(p.color.b * k), al = channel(a);
        Quad* q = renderer.addQuad(material, z);
        // Each corner is the centre plus or minus the two half axes. The bottom corners take v = 1
        // and the top ones v = 0, as v runs down the picture while y runs up.
        q->bl = {centre.x - ax.x - ay.x, centre.y - ax.y - ay.y, r, g, b, al, 0, 1};
        q->br = {centre.x + ax.x - ay.x, centre.y + ax.y - ay.y, r, g, b, al, 1, 1};
        q->tl = {centre.x - ax.x + ay.x, centre.y - ax.y + ay.y, r, g, b, al, 0, 0};
        q->tr = {centre.x + ax.x + ay.x, centre.y + ax.y + ay.y, r, g, b, al, 1, 0};
    }
}

} // namespace engine
