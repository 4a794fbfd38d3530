"""What the generators share: geometry, model files, textures and a small renderer for pictures.

Everything is in the game's own space, in metres: x right, y up, z forward. Colours are sRGB.
A generator that uses this package names "tools/artkit" in its INPUTS.
"""
