"""A speech server for Orca that says nothing and writes down every utterance.

Orca loads it by name (its speechServerFactory setting) from the Python path. Each spoken
string goes to the file named by ZEL_SPEECH_LOG as one line, flushed at once, so a test can
read what Orca would have said and when.
"""
import os

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _active = None

    @staticmethod
    def getFactoryName():
        return "Speech log"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer._server()]

    @staticmethod
    def getSpeechServer(info=None):
        return SpeechServer._server()

    @staticmethod
    def shutdownActiveServers():
        if SpeechServer._active:
            SpeechServer._active.shutdown()

    @staticmethod
    def _server():
        if SpeechServer._active is None:
            SpeechServer._active = SpeechServer()
        return SpeechServer._active

    def __init__(self):
        super().__init__()
        self._log = open(os.environ["ZEL_SPEECH_LOG"], "a", encoding="utf-8")

    def _write(self, kind, text):
        if self._log.closed:
            return
        self._log.write(f"{kind}\t{' '.join(str(text).split())}\n")
        self._log.flush()

    def getInfo(self):
        return ["Speech log", "speech-log"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self._write("speak", text)

    def speakCharacter(self, character, acss=None):
        self._write("char", character)

    def speakKeyEvent(self, event, acss=None):
        self._write("key", getattr(event, "event_string", event))

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _acss in utteranceIterator:
            self._write("sayall", context.utterance)

    def stop(self):
        pass

    def shutdown(self):
        if not self._log.closed:
            self._log.close()
        SpeechServer._active = None

    def reset(self, text=None, acss=None):
        pass

    def increaseSpeechRate(self, step=5):
        pass

    def decreaseSpeechRate(self, step=5):
        pass

    def increaseSpeechPitch(self, step=0.5):
        pass

    def decreaseSpeechPitch(self, step=0.5):
        pass

    def updateCapitalizationStyle(self):
        pass

    def updatePunctuationLevel(self):
        pass
