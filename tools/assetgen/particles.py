"""Particle effects as particle-designer plists, each with its own small white texture tinted by the plist."""
import math

import cairo

from draw import canvas, circle, star

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771

BASE = {
    "maxParticles": 100, "duration": -1, "emitterType": 0, "angle": 90, "angleVariance": 10,
    "speed": 60, "speedVariance": 10, "sourcePositionx": 0, "sourcePositiony": 0,
    "sourcePositionVariancex": 0, "sourcePositionVariancey": 0, "gravityx": 0, "gravityy": 0,
    "radialAcceleration": 0, "radialAccelVariance": 0, "tangentialAcceleration": 0,
    "tangentialAccelVariance": 0, "particleLifespan": 1, "particleLifespanVariance": 0.2,
    "startParticleSize": 32, "startParticleSizeVariance": 4, "finishParticleSize": 8,
    "finishParticleSizeVariance": 2,
    "startColorRed": 1, "startColorGreen": 1, "startColorBlue": 1, "startColorAlpha": 1,
    "startColorVarianceRed": 0, "startColorVarianceGreen": 0, "startColorVarianceBlue": 0,
    "startColorVarianceAlpha": 0,
    "finishColorRed": 1, "finishColorGreen": 1, "finishColorBlue": 1, "finishColorAlpha": 0,
    "finishColorVarianceRed": 0, "finishColorVarianceGreen": 0, "finishColorVarianceBlue": 0,
    "finishColorVarianceAlpha": 0,
    "rotationStart": 0, "rotationStartVariance": 0, "rotationEnd": 0, "rotationEndVariance": 0,
    "rotationIsDir": 0, "maxRadius": 0, "maxRadiusVariance": 0, "minRadius": 0, "minRadiusVariance": 0,
    "rotatePerSecond": 0, "rotatePerSecondVariance": 0,
    "blendFuncSource": GL_SRC_ALPHA, "blendFuncDestination": GL_ONE_MINUS_SRC_ALPHA,
    "emissionRate": 50, "positionType": 0,
}

FIRE = {
    "textureFileName": "particle_flame.png", "maxParticles": 60, "angleVariance": 12, "speed": 70,
    "speedVariance": 20, "sourcePositionVariancex": 28, "sourcePositionVariancey": 4, "gravityy": 40,
    "particleLifespan": 0.8, "particleLifespanVariance": 0.25, "startParticleSize": 46,
    "startParticleSizeVariance": 10, "finishParticleSize": 12,
    "startColorRed": 1, "startColorGreen": 0.62, "startColorBlue": 0.12, "startColorAlpha": 0.9,
    "startColorVarianceGreen": 0.1, "finishColorRed": 0.95, "finishColorGreen": 0.2, "finishColorBlue": 0.05,
    "blendFuncDestination": GL_ONE, "emissionRate": 70,
}

SHINE = {
    "textureFileName": "particle_shine.png", "maxParticles": 12, "angle": 0, "angleVariance": 8,
    "speed": 40, "speedVariance": 12, "sourcePositionVariancex": 300, "sourcePositionVariancey": 400,
    "particleLifespan": 5, "particleLifespanVariance": 1.5, "startParticleSize": 90,
    "startParticleSizeVariance": 40, "finishParticleSize": 140, "finishParticleSizeVariance": 40,
    "startColorRed": 1, "startColorGreen": 0.97, "startColorBlue": 0.8, "startColorAlpha": 0.35,
    "startColorVarianceAlpha": 0.1, "finishColorAlpha": 0, "rotatePerSecond": 10,
    "rotationStartVariance": 180, "rotationEnd": 60, "rotationEndVariance": 30,
    "blendFuncDestination": GL_ONE, "emissionRate": 2.4,
}

BURST = {
    "textureFileName": "particle_star.png", "maxParticles": 80, "duration": 0.4, "angleVariance": 180,
    "speed": 260, "speedVariance": 90, "gravityy": -220, "particleLifespan": 1.0,
    "particleLifespanVariance": 0.25, "startParticleSize": 34, "startParticleSizeVariance": 14,
    "finishParticleSize": 10, "startColorRed": 1, "startColorGreen": 0.85, "startColorBlue": 0.25,
    "startColorVarianceRed": 0.1, "startColorVarianceGreen": 0.3, "startColorVarianceBlue": 0.5,
    "finishColorRed": 1, "finishColorGreen": 1, "finishColorBlue": 1, "finishColorAlpha": 0,
    "rotationStartVariance": 180, "rotationEnd": 360, "rotationEndVariance": 180,
    "blendFuncDestination": GL_ONE, "emissionRate": 200,
}


# How far each pour's grains drop: from where the seasoning stage places its emitter to the
# middle of the bowl's inside (design y 410, between the far rim and the front wall's edge).
BOWL_MIDDLE = 410
POUR_FROM = {"redsugar.plist": 539, "pourSalt.plist": 539, "pepper.plist": 553, "fallgarlic.plist": 500}
POUR_LIFE, POUR_LIFE_VARIANCE, POUR_SPEED_SPREAD, POUR_ANGLE_VARIANCE = 0.55, 0.05, 0.12, 12


def pour(name, red, green, blue, variance=0.08):
    """A short pour of grains that drop into the bowl and come to rest there as they fade.

    The grains leave the shaker fast and are braked (gravity upwards) so that they have slowed
    almost to rest when their life ends: they fade out inside the bowl, never over its front
    wall. Even the slowest, longest-lived grain stops only as it vanishes, so none rises again.
    """
    drop = POUR_FROM[name] - BOWL_MIDDLE
    slowest = (1 - POUR_SPEED_SPREAD) * math.cos(math.radians(POUR_ANGLE_VARIANCE))
    stop = 1.05 * (POUR_LIFE + POUR_LIFE_VARIANCE) / slowest
    speed = drop / (POUR_LIFE - POUR_LIFE * POUR_LIFE / (2 * stop))
    return {
        "textureFileName": "particle_grain.png", "maxParticles": 160, "duration": 1.5, "angle": 270,
        "angleVariance": POUR_ANGLE_VARIANCE, "speed": speed, "speedVariance": speed * POUR_SPEED_SPREAD,
        "sourcePositionVariancex": 8, "sourcePositionVariancey": 3, "gravityx": 0, "gravityy": speed / stop,
        "particleLifespan": POUR_LIFE, "particleLifespanVariance": POUR_LIFE_VARIANCE,
        "startParticleSize": 9, "startParticleSizeVariance": 3,
        "finishParticleSize": 6, "finishParticleSizeVariance": 2,
        "startColorRed": red, "startColorGreen": green, "startColorBlue": blue,
        "startColorVarianceRed": variance, "startColorVarianceGreen": variance,
        "startColorVarianceBlue": variance,
        "finishColorRed": red, "finishColorGreen": green, "finishColorBlue": blue, "finishColorAlpha": 0,
        "rotationStartVariance": 180, "rotationEndVariance": 180, "emissionRate": 100,
    }


EFFECTS = {
    "wheelFire.plist": FIRE,
    "bgshine.plist": SHINE,
    "New_Event_Complete.plist": BURST,
    "redsugar.plist": pour("redsugar.plist", 0.86, 0.12, 0.14),
    "pourSalt.plist": pour("pourSalt.plist", 1.0, 1.0, 1.0, 0.0),
    "pepper.plist": pour("pepper.plist", 0.1, 0.08, 0.07, 0.04),
    "fallgarlic.plist": pour("fallgarlic.plist", 0.98, 0.93, 0.74, 0.04),
}


def _number(v):
    return f"{float(v):.6g}" if not float(v).is_integer() else f"{int(v)}"


def plist(settings):
    values = dict(BASE, **settings)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in sorted(values):
        value = values[key]
        lines.append(f"    <key>{key}</key>")
        if isinstance(value, str):
            lines.append(f"    <string>{value}</string>")
        elif key in ("maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination", "positionType",
                     "rotationIsDir"):
            lines.append(f"    <integer>{int(value)}</integer>")
        else:
            lines.append(f"    <real>{_number(value)}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines).encode()


def files():
    return {name: plist(settings) for name, settings in EFFECTS.items()}


def _soft_dot(size, hardness):
    surface, ctx = canvas(size, size)
    r = size / 2
    g = cairo.RadialGradient(r, r, 0, r, r, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(hardness, 1, 1, 1, 0.8)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.paint()
    return surface


def _star():
    surface, ctx = canvas(32, 32)
    star(ctx, 16, 17, 15, 6.5)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    return surface


def _grain():
    surface, ctx = canvas(8, 8)
    circle(ctx, 4, 4, 3.2)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    return surface


def _shine():
    surface, ctx = canvas(64, 64)
    g = cairo.RadialGradient(32, 32, 0, 32, 32, 32)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.9)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    for i in range(4):
        ctx.save()
        ctx.translate(32, 32)
        ctx.rotate(i * math.pi / 4)
        ctx.move_to(-32, 0)
        ctx.line_to(0, -3)
        ctx.line_to(32, 0)
        ctx.line_to(0, 3)
        ctx.close_path()
        ctx.restore()
        ctx.set_source(g)
        ctx.fill()
    circle(ctx, 32, 32, 12)
    ctx.set_source(g)
    ctx.fill()
    return surface


def pictures():
    return {
        "particle_flame.png": lambda: _soft_dot(32, 0.3),
        "particle_shine.png": _shine,
        "particle_star.png": _star,
        "particle_grain.png": _grain,
    }
