/* Decode a sound file exactly as the program's player does (SDL2_mixer's
 * Mix_LoadWAV) and write the samples as 16-bit PCM WAV.
 *
 *   decode IN OUT.wav [RATE [CHANNELS]]     (default 44100 Hz, 2 channels: the player's device)
 *
 * The generators build this with `cc decode.c $(pkg-config --cflags --libs SDL2_mixer)`
 * and measure onsets and loudness on what it writes. */
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdio.h>
#include <stdlib.h>

static void put32(FILE* f, Uint32 v) { fputc(v & 255, f); fputc((v >> 8) & 255, f); fputc((v >> 16) & 255, f); fputc(v >> 24, f); }
static void put16(FILE* f, Uint16 v) { fputc(v & 255, f); fputc(v >> 8, f); }

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5) {
        fprintf(stderr, "usage: decode IN OUT.wav [RATE [CHANNELS]]\n");
        return 2;
    }
    const int rate = argc > 3 ? atoi(argv[3]) : 44100, channels = argc > 4 ? atoi(argv[4]) : 2;
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(rate, AUDIO_S16LSB, channels, 512) != 0) {
        fprintf(stderr, "decode: %s\n", SDL_GetError());
        return 1;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(argv[1]);
    if (!chunk) {
        fprintf(stderr, "decode: %s: %s\n", argv[1], Mix_GetError());
        return 1;
    }
    FILE* f = fopen(argv[2], "wb");
    if (!f) {
        perror(argv[2]);
        return 1;
    }
    fwrite("RIFF", 1, 4, f);
    put32(f, 36 + chunk->alen);
    fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);
    put16(f, (Uint16)channels);
    put32(f, (Uint32)rate);
    put32(f, (Uint32)(rate * channels * 2));
    put16(f, (Uint16)(channels * 2));
    put16(f, 16);
    fwrite("data", 1, 4, f);
    put32(f, chunk->alen);
    fwrite(chunk->abuf, 1, chunk->alen, f);
    int bad = ferror(f);
    bad |= fclose(f);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_Quit();
    return bad ? 1 : 0;
}
