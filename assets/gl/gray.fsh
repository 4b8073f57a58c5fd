// Grey shader, fragment stage: the tinted texel turned to its luminance, alpha kept, so a
// disabled picture keeps its shape and fades with its node.
#ifdef GL_ES
precision mediump float;
#endif

uniform sampler2D u_texture;

varying vec4 v_color;
varying vec2 v_texCoord;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord) * v_color;
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, texel.a);
}
