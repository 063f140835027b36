// ParticleConfig: the particle-designer keys, read with their defaults.
#include "engine/fx/ParticleConfig.h"

#include "engine/core/Log.h"
#include "engine/fx/EmbeddedImage.h"

#include <algorithm>
#include <cfloat>

namespace engine {

namespace {

// Beyond this a file is more likely broken than meant; the pool would only waste memory.
constexpr int kParticleLimit = 100000;

// In the order of PlistValue::Kind.
const char* kindName(PlistValue::Kind kind) {
    // The enum value is the index, so a kind added to PlistValue needs its name at the same
    // position here.
    static const char* const names[] = {"string", "real", "integer", "bool",
                                        "data",   "date", "array",   "dict"};
    return names[size_t(kind)];
}

// Typed reads of the file's keys. A value that is missing keeps the default quietly; one of
// the wrong kind or out of range keeps it with one line, so no number is converted unchecked.
class Reader {
  public:
    // Both arguments are kept as references, so the plist and the source name must outlive the
    // reader.
    Reader(const PlistValue& dict, const std::string& source) : dict_(dict), source_(source) {}

    bool has(const char* key) const { return dict_.find(key) != nullptr; }
    float number(const char* key, float fallback) const {
        // The bounds refuse a double that no float can hold, such as 1e39, before the cast is
        // made.
        return float(ranged(key, fallback, -FLT_MAX, FLT_MAX));
    }
    // A whole number from `min` to `max`; fractions are cut towards zero.
    int integer(const char* key, int fallback, int min, int max) const {
        // The range test sees the uncut number: with bounds 0 and 1, 0.9 becomes 0 but 1.5 is
        // refused and gives the fallback.
        return int(ranged(key, fallback, min, max));
    }
    // A missing key and a value of the wrong kind both give empty text; the second also logs a
    // line.
    std::string text(const char* key) const {
        const PlistValue* value = dict_.find(key);
        if (!value) return {};
        if (value->kind() == PlistValue::Kind::String) return value->text();
        complain(key, std::string("is a ") + kindName(value->kind()) + ", not a string");
        return {};
    }
    Vec2 vec(const char* x, const char* y, Vec2 fallback) const {
        // Each coordinate falls back on its own, so a file that gives just x keeps the default y.
        return {number(x, fallback.x), number(y, fallback.y)};
    }
    Color4F color(const std::string& prefix, Color4F fallback) const {
        // The prefix startColor reads startColorRed, startColorGreen and so on, one fallback per
        // channel. The joined strings are temporaries that live until their number call has
        // returned.
        return {number((prefix + "Red").c_str(), fallback.r),
                number((prefix + "Green").c_str(), fallback.g),
                number((prefix + "Blue").c_str(), fallback.b),
                number((prefix + "Alpha").c_str(), fallback.a)};
    }

  private:
    // The one path behind number and integer. It checks presence, then kind, then whether text
    // reads as a number, then the range, and the first check that fails gives the fallback.
    double ranged(const char* key, double fallback, double min, double max) const {
        const PlistValue* value = dict_.find(key);
        if (!value) return fallback;
        const PlistValue::Kind kind = value->kind();
        // Strings pass this test on purpose: a number written as text is still accepted if it can
        // be read.
        if (kind == PlistValue::Kind::Array || kind == PlistValue::Kind::Dict ||
            kind == PlistValue::Kind::Data || kind == PlistValue::Kind::Date) {
            complain(key, std::string("is a ") + kindName(kind) + ", not a number");
            return fallback;
        }
        // Text that does not read as a number gives back whichever fallback is asked for.
        const double number = value->asNumber(0);
        // A zero is ambiguous, so it is asked for again with another fallback. Unreadable text
        // gives 0 and then 1 and is refused; a true zero gives 0 both times and is kept.
        if (number == 0 && value->asNumber(1) == 1) {
            complain(key, "\"" + value->text() + "\" is not a number");
            return fallback;
        }
        // Written so that NaN fails too.
        if (!(number >= min && number <= max)) {
            complain(key, value->text() + " is out of range");
            return fallback;
        }
        return number;
    }
    void complain(const char* key, const std::string& what) const {
        log("particle file %s: %s %s; the default is used", source_.c_str(), key, what.c_str());
    }

    const PlistValue& dict_;
    const std::string& source_;
};

void readGravityMode(const Reader& in, ParticleConfig& c) {
    c.gravity = in.vec("gravityx", "gravityy", c.gravity);
    c.speed = in.number("speed", c.speed);
    c.speedVariance = in.number("speedVariance", c.speedVariance);
    c.radialAccel = in.number("radialAcceleration", c.radialAccel);
    c.radialAccelVariance = in.number("radialAccelVariance", c.radialAccelVariance);
    c.tangentialAccel = in.number("tangentialAcceleration", c.tangentialAccel);
    c.tangentialAccelVariance = in.number("tangentialAccelVariance", c.tangentialAccelVariance);
    // Any nonzero number turns this on; a missing or unusable value leaves it off.
    c.rotationIsDir = in.number("rotationIsDir", 0) != 0;
}

void readRadiusMode(const Reader& in, ParticleConfig& c) {
    c.maxRadius = in.number("maxRadius", c.maxRadius);
    c.maxRadiusVariance = in.number("maxRadiusVariance", c.maxRadiusVariance);
    c.minRadius = in.number("minRadius", c.minRadius);
    c.minRadiusVariance = in.number("minRadiusVariance", c.minRadiusVariance);
    c.rotatePerSecond = in.number("rotatePerSecond", c.rotatePerSecond);
    c.rotatePerSecondVariance = in.number("rotatePerSecondVariance", c.rotatePerSecondVariance);
}

void readLooks(const Reader& in, ParticleConfig& c) {
    c.startSize = in.number("startParticleSize", c.startSize);
    c.startSizeVariance = in.number("startParticleSizeVariance", c.startSizeVariance);
    // Without this key the size stays kSameSize, which the emitter takes as no change from the
    // start size.
    c.finishSize = in.number("finishParticleSize", c.finishSize);
    c.finishSizeVariance = in.number("finishParticleSizeVariance", c.finishSizeVariance);
    c.startColor = in.color("startColor", c.startColor);
    c.startColorVariance = in.color("startColorVariance", c.startColorVariance);
    c.finishColor = in.color("finishColor", c.finishColor);
    c.finishColorVariance = in.color("finishColorVariance", c.finishColorVariance);
    c.rotationStart = in.number("rotationStart", c.rotationStart);
    c.rotationStartVariance = in.number("rotationStartVariance", c.rotationStartVariance);
    c.rotationEnd = in.number("rotationEnd", c.rotationEnd);
    c.rotationEndVariance = in.number("rotationEndVariance", c.rotationEndVariance);
    // GL enums are 16-bit values.
    c.blendSource = uint32_t(in.integer("blendFuncSource", int(c.blendSource), 0, 0xFFFF));
    // The defaults pass through int and back unharmed, as they lie within the same 16-bit range.
    c.blendDestination =
        uint32_t(in.integer("blendFuncDestination", int(c.blendDestination), 0, 0xFFFF));
}

void readTexture(const Reader& in, ParticleConfig& c, const std::string& source) {
    c.textureFileName = in.text("textureFileName");
    const std::string data = in.text("textureImageData");
    // Also reached when the value was not a string, which text has already logged.
    if (data.empty()) return;
    std::string error;
    std::optional<std::vector<uint8_t>> image = unpackEmbeddedImage(data, error);
    if (!image) {
        log("particle file %s: %s", source.c_str(), error.c_str());
        // The rest of the config stays usable: textureFileName is already set and textureImage
        // stays empty.
        return;
    }
    c.textureImage = std::move(*image);
}

} // namespace

std::optional<ParticleConfig> ParticleConfig::fromPlist(const PlistValue& root,
                                                        const std::string& source) {
    if (root.kind() != PlistValue::Kind::Dict) {
        log("particle file %s: the top value is not a dict", source.c_str());
        return std::nullopt;
    }
    const Reader in(root, source);
    // Starts with the defaults of ParticleConfig, and the reads below mostly pass a field's
    // current value as its own fallback, so a default is changed in the struct and not here.
    ParticleConfig c;
    // A count above the limit is not clamped to it: 200000 falls back to the default of 100. Zero
    // is accepted and gives an emitter that never holds a particle.
    c.maxParticles = in.integer("maxParticles", c.maxParticles, 0, kParticleLimit);
    c.duration = in.number("duration", c.duration);
    // The bounds are the first and last enum values, so the cast cannot yield an undeclared mode.
    // A new mode needs a wider bound here, and the same goes for positionType below.
    c.mode = EmitterMode(in.integer("emitterType", int(c.mode), 0, 1));
    c.positionType = PositionType(in.integer("positionType", int(c.positionType), 0, 2));
    c.sourcePosition = in.vec("sourcePositionx", "sourcePositiony", c.sourcePosition);
    c.sourcePositionVariance =
        in.vec("sourcePositionVariancex", "sourcePositionVariancey", c.sourcePositionVariance);
    c.angle = in.number("angle", c.angle);
    c.angleVariance = in.number("angleVariance", c.angleVariance);
    c.lifespan = in.number("particleLifespan", c.lifespan);
    c.lifespanVariance = in.number("particleLifespanVariance", c.lifespanVariance);
    // Both modes are read whichever one was chosen, so complaints about unused keys are logged
    // too.
    readGravityMode(in, c);
    readRadiusMode(in, c);
    readLooks(in, c);
    readTexture(in, c, source);
    // Must follow the reads of maxParticles and lifespan. Without the key the rate is the one that
    // just keeps the pool full: 100 particles living 2 seconds give 50 per second, and a lifespan
    // of zero or less gives 0. When the key is present but unusable the rate is 0, not the derived
    // one, and a negative rate becomes 0.
    if (in.has("emissionRate"))
        c.emissionRate = std::max(0.0f, in.number("emissionRate", 0));
    else
        c.emissionRate = c.lifespan > 0 ? float(c.maxParticles) / c.lifespan : 0;
    return c;
}

std::optional<ParticleConfig> ParticleConfig::fromText(const char* data, size_t size,
                                                       const std::string& source) {
    const PlistResult parsed = parsePlist(data, size);
    if (!parsed.root) {
        log("particle file %s: %s", source.c_str(), parsed.error.c_str());
        return std::nullopt;
    }
    // parsed lives until this call has returned, which keeps the reader's reference into the tree
    // valid.
    return fromPlist(*parsed.root, source);
}

} // namespace engine
