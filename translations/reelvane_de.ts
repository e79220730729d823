<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>Report where the encoder, the manual and the settings file are looked for, and whether they are there; open no window.</source>
        <translation>Zeigt, wo der Encoder, das Handbuch und die Einstellungsdatei gesucht werden und ob sie vorhanden sind; öffnet kein Fenster.</translation>
    </message>
    <message>
        <source>Converts RealMedia and other media files to common formats.</source>
        <translation>Wandelt RealMedia- und andere Mediendateien in gängige Formate um.</translation>
    </message>
    <message>
        <source>Media files for the job list.</source>
        <translation>Mediendateien für die Auftragsliste.</translation>
    </message>
</context>
<context>
    <name>EncoderOutputWindow</name>
    <message>
        <source>Encoder output</source>
        <translation>Encoder-Ausgabe</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Alles kopieren</translation>
    </message>
    <message>
        <source>Encoder Output - %1</source>
        <translation>Encoder-Ausgabe - %1</translation>
    </message>
    <message>
        <source>The encoder has not run for this job in the last batch.</source>
        <translation>Der Encoder ist für diese Aufgabe im letzten Stapel nicht gelaufen.</translation>
    </message>
</context>
<context>
    <name>JobList</name>
    <message>
        <source>Video File Name</source>
        <translation>Videodatei</translation>
    </message>
    <message>
        <source>Video Size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>FrameRate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Stand</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Check All Items</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Uncheck All Items</source>
        <translation>Alle abwählen</translation>
    </message>
    <message>
        <source>Remove Selected Item</source>
        <translation>Ausgewählten Eintrag entfernen</translation>
    </message>
    <message>
        <source>Clear All Items</source>
        <translation>Alle Einträge entfernen</translation>
    </message>
    <message>
        <source>The saved job list is too large and was not restored.</source>
        <translation>Die gespeicherte Auftragsliste ist zu groß und wurde nicht wiederhergestellt.</translation>
    </message>
    <message>
        <source>The saved job list is damaged and was not restored.</source>
        <translation>Die gespeicherte Auftragsliste ist beschädigt und wurde nicht wiederhergestellt.</translation>
    </message>
    <message>
        <source>Another window of this program keeps the job list. The jobs of this window are not saved and will not be offered again after a restart.</source>
        <translation>Ein anderes Fenster dieses Programms führt die Auftragsliste. Die Aufträge dieses Fensters werden nicht gespeichert und nach einem Neustart nicht wieder angeboten.</translation>
    </message>
    <message>
        <source>The job list could not be saved to %1
<byte value="xd"/>(%2).</source>
        <translation>Die Auftragsliste konnte nicht in %1 gespeichert werden
<byte value="xd"/>(%2).</translation>
    </message>
    <message>
        <source>The job list of the last session has jobs that are not done (%1). Restore it?</source>
        <translation>Die Auftragsliste der letzten Sitzung enthält Aufträge, die nicht fertig sind (%1). Wiederherstellen?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>The saved job list comes from a newer version of this program and was not restored.
<byte value="xd"/>It is kept as it is: the jobs of this window are not saved and will not be offered again after a restart.</source>
        <translation>Die gespeicherte Auftragsliste stammt von einer neueren Version dieses Programms und wurde nicht wiederhergestellt.
<byte value="xd"/>Sie bleibt, wie sie ist: Die Aufträge dieses Fensters werden nicht gespeichert und nach einem Neustart nicht wieder angeboten.</translation>
    </message>
    <message>
        <source>The saved job list %1 could not be read (%2) and was not restored.
<byte value="xd"/>It is kept as it is: the jobs of this window are not saved and will not be offered again after a restart.</source>
        <translation>Die gespeicherte Auftragsliste %1 konnte nicht gelesen werden (%2) und wurde nicht wiederhergestellt.
<byte value="xd"/>Sie bleibt, wie sie ist: Die Aufträge dieses Fensters werden nicht gespeichert und nach einem Neustart nicht wieder angeboten.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>Presets</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Save Settings As…</source>
        <translation>Einstellungen speichern unter…</translation>
    </message>
    <message>
        <source>Delete Preset…</source>
        <translation>Vorlage löschen…</translation>
    </message>
    <message>
        <source>Save Settings As</source>
        <translation>Einstellungen speichern unter</translation>
    </message>
    <message>
        <source>Name of the preset:</source>
        <translation>Name der Vorlage:</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be the name of a preset: %2.</source>
        <translation>&quot;%1&quot; kann nicht der Name einer Vorlage sein: %2.</translation>
    </message>
    <message>
        <source>A preset named &quot;%1&quot; exists already.
<byte value="xd"/>Replace it with the settings as they are now?</source>
        <translation>Eine Vorlage namens &quot;%1&quot; gibt es schon.
<byte value="xd"/>Soll sie durch die jetzigen Einstellungen ersetzt werden?</translation>
    </message>
    <message>
        <source>The preset &quot;%1&quot; could not be saved: %2.</source>
        <translation>Die Vorlage &quot;%1&quot; konnte nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>The preset &quot;%1&quot; cannot be applied: %2.
<byte value="xd"/>The settings are left as they are.</source>
        <translation>Die Vorlage &quot;%1&quot; kann nicht angewandt werden: %2.
<byte value="xd"/>Die Einstellungen bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Vorlage löschen</translation>
    </message>
    <message>
        <source>Preset to delete:</source>
        <translation>Zu löschende Vorlage:</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;?</source>
        <translation>Die Vorlage &quot;%1&quot; löschen?</translation>
    </message>
    <message>
        <source>The preset &quot;%1&quot; could not be deleted.</source>
        <translation>Die Vorlage &quot;%1&quot; konnte nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>Preview picture</source>
        <translation>Vorschaubild</translation>
    </message>
    <message>
        <source>Preview - %1</source>
        <translation>Vorschau - %1</translation>
    </message>
    <message>
        <source>Taking a picture…</source>
        <translation>Das Bild wird aufgenommen…</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The settings could not be saved to %1
<byte value="xd"/>(%2).</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden
<byte value="xd"/>(%2).</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read (%2).
<byte value="xd"/>It was left as it is, and the program starts with its first settings.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht gelesen werden (%2).
<byte value="xd"/>Sie blieb, wie sie ist, und das Programm startet mit seinen ersten Einstellungen.</translation>
    </message>
    <message>
        <source>%1 cannot be used as the settings file: %2.
<byte value="xd"/>It could not be set aside (%3) and was left as it is; the program starts with its first settings.</source>
        <translation>%1 kann nicht als Einstellungsdatei dienen: %2.
<byte value="xd"/>Sie konnte nicht beiseitegelegt werden (%3) und blieb, wie sie ist; das Programm startet mit seinen ersten Einstellungen.</translation>
    </message>
    <message>
        <source>%1 cannot be used as the settings file: %2.
<byte value="xd"/>It was set aside as %3, and the program starts with its first settings.</source>
        <translation>%1 kann nicht als Einstellungsdatei dienen: %2.
<byte value="xd"/>Sie wurde als %3 beiseitegelegt, und das Programm startet mit seinen ersten Einstellungen.</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Reelvane</source>
        <translation>Reelvane</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Stop Convert</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Convert Now !</source>
        <translation>Umwandeln!</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear All </source>
        <translation>Alle entfernen </translation>
    </message>
    <message>
        <source>Job List</source>
        <translation>Auftragsliste</translation>
    </message>
    <message>
        <source>Output Format : </source>
        <translation>Ausgabeformat : </translation>
    </message>
    <message>
        <source>Output Directory : </source>
        <translation>Ausgabeordner : </translation>
    </message>
    <message>
        <source>C:\Video Files</source>
        <translation>C:\Video Files</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source> Video Settings </source>
        <translation> Videoeinstellungen </translation>
    </message>
    <message>
        <source>Video Codec : </source>
        <translation>Videocodec : </translation>
    </message>
    <message>
        <source>Video Size : </source>
        <translation>Bildgröße : </translation>
    </message>
    <message>
        <source>Video Bitrate : </source>
        <translation>Videobitrate : </translation>
    </message>
    <message>
        <source>Video Framerate : </source>
        <translation>Bildrate : </translation>
    </message>
    <message>
        <source> Audio Settings </source>
        <translation> Audioeinstellungen </translation>
    </message>
    <message>
        <source>Audio Codec : </source>
        <translation>Audiocodec : </translation>
    </message>
    <message>
        <source>Audio Bitrate :</source>
        <translation>Audiobitrate :</translation>
    </message>
    <message>
        <source>Audio Channels :</source>
        <translation>Audiokanäle :</translation>
    </message>
    <message>
        <source>Sampling Rate : </source>
        <translation>Abtastrate : </translation>
    </message>
    <message>
        <source> General Settings </source>
        <translation> Allgemeine Einstellungen </translation>
    </message>
    <message>
        <source>Video Zoom : </source>
        <translation>Videozoom : </translation>
    </message>
    <message>
        <source>Add a letterbox to keep video aspect ratio</source>
        <translation>Schwarze Balken hinzufügen, um das Seitenverhältnis zu erhalten</translation>
    </message>
    <message>
        <source>Aspect Ratio : </source>
        <translation>Seitenverhältnis : </translation>
    </message>
    <message>
        <source>Volume : </source>
        <translation>Lautstärke : </translation>
    </message>
    <message>
        <source>100% is the original video volume</source>
        <translation>100% ist die ursprüngliche Lautstärke</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Conversion Progress</source>
        <translation>Fortschritt der Umwandlung</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Set Additional Options</source>
        <translation>Weitere Optionen festlegen</translation>
    </message>
    <message>
        <source>Open Help File</source>
        <translation>Handbuch öffnen</translation>
    </message>
    <message>
        <source>Visit Tovanti Website</source>
        <translation>Tovanti-Website besuchen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Files cannot be added while a conversion runs.</source>
        <translation>Während einer Umwandlung können keine Dateien hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Files cannot be added while files are being analysed.</source>
        <translation>Während Dateien analysiert werden, können keine Dateien hinzugefügt werden.</translation>
    </message>
    <message>
        <source>No RealMedia files were found in that folder.</source>
        <translation>In diesem Ordner wurden keine RealMedia-Dateien gefunden.</translation>
    </message>
    <message>
        <source>Show Encoder Output</source>
        <translation>Encoder-Ausgabe anzeigen</translation>
    </message>
    <message>
        <source>Show Last Batch Report</source>
        <translation>Letzten Stapelbericht anzeigen</translation>
    </message>
    <message>
        <source>Speed: %1 real time</source>
        <translation>Geschwindigkeit: %1 Echtzeit</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Restzeit: %1</translation>
    </message>
    <message>
        <source>Why it failed: %1</source>
        <translation>Grund des Fehlschlags: %1</translation>
    </message>
    <message>
        <source>Encoder: %1</source>
        <translation>Encoder: %1</translation>
    </message>
    <message>
        <source>Output check: %1</source>
        <translation>Ausgabeprüfung: %1</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>Umwandlung beendet</translation>
    </message>
    <message>
        <source>%1 done, %2 failed</source>
        <translation>%1 fertig, %2 fehlgeschlagen</translation>
    </message>
    <message>
        <source>The batch report could not be written: %1</source>
        <translation>Der Stapelbericht konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>No batch report has been written yet.</source>
        <translation>Es wurde noch kein Stapelbericht geschrieben.</translation>
    </message>
    <message>
        <source>%1 of %2 jobs done</source>
        <translation>%1 von %2 Aufträgen fertig</translation>
    </message>
    <message>
        <source>Skipped: %1</source>
        <translation>Übersprungen: %1</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Aufträge</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Open Output Folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Retry Failed Jobs</source>
        <translation>Fehlgeschlagene Aufträge wiederholen</translation>
    </message>
    <message>
        <source>The folder does not exist yet: %1</source>
        <translation>Der Ordner existiert noch nicht: %1</translation>
    </message>
    <message>
        <source>The file manager could not be started.</source>
        <translation>Die Dateiverwaltung konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>No job of the last batch failed.</source>
        <translation>Kein Auftrag des letzten Stapels ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>%1 of %2 jobs done, %3 failed, %4 skipped</source>
        <translation>%1 von %2 Aufträgen fertig, %3 fehlgeschlagen, %4 übersprungen</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Your PC will be turned off in 30 seconds</source>
        <translation>Ihr Computer wird in 30 Sekunden ausgeschaltet</translation>
    </message>
    <message>
        <source>Do Not Turn Off</source>
        <translation>Nicht ausschalten</translation>
    </message>
    <message>
        <source>Seconds counted: %1</source>
        <translation>Gezählte Sekunden: %1</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Overwrite Existing File With The Same Name</source>
        <translation>Vorhandene Datei mit gleichem Namen überschreiben</translation>
    </message>
    <message>
        <source>Shut Down Computer After All Conversion Jobs Are Done </source>
        <translation>Computer ausschalten, wenn alle Umwandlungen fertig sind </translation>
    </message>
    <message>
        <source>Additional Options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Number Of Drop Down Items in Output Format List</source>
        <translation>Anzahl sichtbarer Einträge in der Liste der Ausgabeformate</translation>
    </message>
    <message>
        <source> Additional Options </source>
        <translation> Weitere Optionen </translation>
    </message>
    <message>
        <source>Jobs at a time</source>
        <translation>Aufträge gleichzeitig</translation>
    </message>
    <message>
        <source>Keep folder structure</source>
        <translation>Ordnerstruktur beibehalten</translation>
    </message>
    <message>
        <source>Files added through a folder are written to the output folder in that folder&apos;s own sub-folders</source>
        <translation>Dateien, die über einen Ordner hinzugefügt wurden, landen im Ausgabeordner in den Unterordnern dieses Ordners</translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Reelvane (Version %1)</source>
        <translation>Reelvane (Version %1)</translation>
    </message>
    <message>
        <source>Visit Tovanti Website  for More Softwares </source>
        <translation>Weitere Programme auf der Tovanti-Website </translation>
    </message>
    <message>
        <source>Contact Support Department</source>
        <translation>Kundendienst kontaktieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TFormAnalyzingSplash</name>
    <message>
        <source>Analyzing File.......Please Wait.</source>
        <translation>Datei wird untersucht … bitte warten.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Adding file %1 of %2</source>
        <translation>Datei %1 von %2 wird hinzugefügt</translation>
    </message>
    <message>
        <source>Looking for RealMedia files...</source>
        <translation>RealMedia-Dateien werden gesucht …</translation>
    </message>
</context>
<context>
    <name>Windows</name>
    <message>
        <source>Analyzing Video Files</source>
        <translation>Videodateien werden untersucht</translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>Your computer will automatically shutdown after all 
<byte value="xd"/>conversions jobs are completed. Do you want to continue?</source>
        <translation>Ihr Computer wird automatisch ausgeschaltet, wenn alle 
<byte value="xd"/>Umwandlungen abgeschlossen sind. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>All Conversion Jobs Done!</source>
        <translation>Alle Umwandlungen sind fertig!</translation>
    </message>
    <message>
        <source>Choose the folder whose media files to add :</source>
        <translation>Wählen Sie den Ordner, dessen Mediendateien hinzugefügt werden sollen :</translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>A required file is missing!
<byte value="xd"/>Please re-install this software</source>
        <translation>Eine benötigte Datei fehlt!
<byte value="xd"/>Bitte installieren Sie das Programm neu</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Re-scan</source>
        <translation>Neuer Versuch</translation>
    </message>
    <message>
        <source>the encoder could not be started</source>
        <translation>der Encoder konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>stopped by the user</source>
        <translation>vom Benutzer angehalten</translation>
    </message>
    <message>
        <source>no progress for 16 s</source>
        <translation>16 s lang kein Fortschritt</translation>
    </message>
    <message>
        <source>the output folder is not writable</source>
        <translation>in den Ausgabeordner kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the output name is too long</source>
        <translation>der Name der Ausgabedatei ist zu lang</translation>
    </message>
    <message>
        <source>the input&apos;s format or codec is not supported</source>
        <translation>Format oder Codec der Eingabe wird nicht unterstützt</translation>
    </message>
    <message>
        <source>the source has no sound</source>
        <translation>die Quelle hat keinen Ton</translation>
    </message>
    <message>
        <source>the input is damaged or cannot be read</source>
        <translation>die Eingabe ist beschädigt oder nicht lesbar</translation>
    </message>
    <message>
        <source>the encoder ended without writing an output</source>
        <translation>der Encoder endete, ohne eine Ausgabe zu schreiben</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>bestanden</translation>
    </message>
    <message>
        <source>the output cannot be read</source>
        <translation>die Ausgabe ist nicht lesbar</translation>
    </message>
    <message>
        <source>no picture</source>
        <translation>kein Bild</translation>
    </message>
    <message>
        <source>no sound</source>
        <translation>kein Ton</translation>
    </message>
    <message>
        <source>shorter than the source</source>
        <translation>kürzer als die Quelle</translation>
    </message>
    <message>
        <source>longer than the source</source>
        <translation>länger als die Quelle</translation>
    </message>
    <message>
        <source>it is larger than 1 MiB, more than any settings file</source>
        <translation>sie ist größer als 1 MiB, größer als jede Einstellungsdatei</translation>
    </message>
    <message>
        <source>it holds NUL bytes: it is a binary file, or text in UTF-16</source>
        <translation>sie enthält NUL-Bytes: Sie ist eine Binärdatei oder Text in UTF-16</translation>
    </message>
    <message>
        <source>it has none of the sections [General], [CheckBoxes], [Combo] and [Conversion]</source>
        <translation>sie hat keinen der Abschnitte [General], [CheckBoxes], [Combo] und [Conversion]</translation>
    </message>
    <message>
        <source>no space left on the output&apos;s disk</source>
        <translation>kein Platz mehr auf dem Datenträger der Ausgabe</translation>
    </message>
    <message>
        <source>the disk quota for the output is used up</source>
        <translation>das Speicherkontingent für die Ausgabe ist aufgebraucht</translation>
    </message>
    <message>
        <source>the output is too large for its disk or the file size limit</source>
        <translation>die Ausgabe ist zu groß für ihren Datenträger oder die Dateigrößengrenze</translation>
    </message>
    <message>
        <source>the output&apos;s disk is read-only</source>
        <translation>der Datenträger der Ausgabe ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the output cannot be written: permission denied</source>
        <translation>die Ausgabe kann nicht geschrieben werden: Zugriff verweigert</translation>
    </message>
    <message>
        <source>the output cannot be written: I/O error</source>
        <translation>die Ausgabe kann nicht geschrieben werden: Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>the output folder is gone</source>
        <translation>der Ausgabeordner ist nicht mehr da</translation>
    </message>
    <message>
        <source>the output cannot be written</source>
        <translation>die Ausgabe kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the source cannot be read: permission denied</source>
        <translation>die Quelle kann nicht gelesen werden: Zugriff verweigert</translation>
    </message>
    <message>
        <source>the source cannot be read: I/O error</source>
        <translation>die Quelle kann nicht gelesen werden: Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>the source file is gone</source>
        <translation>die Quelldatei ist nicht mehr da</translation>
    </message>
    <message>
        <source>the source cannot be read</source>
        <translation>die Quelle kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the source file was cut short while it was converted</source>
        <translation>die Quelldatei wurde während der Umwandlung gekürzt</translation>
    </message>
    <message>
        <source>the encoder was ended from outside (signal %1)</source>
        <translation>der Encoder wurde von außen beendet (Signal %1)</translation>
    </message>
    <message>
        <source>the encoder stopped with status %1</source>
        <translation>der Encoder endete mit Status %1</translation>
    </message>
    <message>
        <source>the output is shorter than what was read from the source: %1 of %2 s</source>
        <translation>die Ausgabe ist kürzer als das, was aus der Quelle gelesen wurde: %1 von %2 s</translation>
    </message>
    <message>
        <source>the source ends at %1 of the %2 it states</source>
        <translation>die Quelle endet bei %1 der %2, die sie angibt</translation>
    </message>
    <message>
        <source>the source cannot be read: the name is too long</source>
        <translation>die Quelle kann nicht gelesen werden: der Name ist zu lang</translation>
    </message>
    <message>
        <source>the source cannot be read: too many levels of symbolic links</source>
        <translation>die Quelle kann nicht gelesen werden: zu viele Ebenen symbolischer Verknüpfungen</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the source is a folder</source>
        <translation>die Quelle ist ein Ordner</translation>
    </message>
    <message>
        <source>the source is not a regular file</source>
        <translation>die Quelle ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the source cannot be read: %1</source>
        <translation>die Quelle kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>it is larger than 64 KiB, more than any preset</source>
        <translation>sie ist größer als 64 KiB, größer als jede Vorlage</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>sie kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>%1 could not be written (%2)</source>
        <translation>%1 konnte nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>it holds NUL bytes</source>
        <translation>sie enthält NUL-Bytes</translation>
    </message>
    <message>
        <source>it is no preset: it has no [Preset] section</source>
        <translation>sie ist keine Vorlage: ihr fehlt der Abschnitt [Preset]</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no output format of this version</source>
        <translation>&quot;%1&quot; ist kein Ausgabeformat dieser Version</translation>
    </message>
    <message>
        <source>its %1 &quot;%2&quot; is not a choice of &quot;%3&quot;</source>
        <translation>ihr Eintrag %1 &quot;%2&quot; ist keine Auswahl von &quot;%3&quot;</translation>
    </message>
    <message>
        <source>This file has no picture, only sound.</source>
        <translation>Diese Datei hat kein Bild, nur Ton.</translation>
    </message>
    <message>
        <source>The chosen format keeps no picture, only sound.</source>
        <translation>Das gewählte Format behält kein Bild, nur den Ton.</translation>
    </message>
    <message>
        <source>Choose an output format first.</source>
        <translation>Wählen Sie zuerst ein Ausgabeformat.</translation>
    </message>
    <message>
        <source>The encoder did not start.</source>
        <translation>Der Encoder ist nicht gestartet.</translation>
    </message>
    <message>
        <source>The encoder cannot take a picture of this file: %1</source>
        <translation>Der Encoder kann von dieser Datei kein Bild aufnehmen: %1</translation>
    </message>
    <message>
        <source>%1 x %2, letterboxed from %3 x %4</source>
        <translation>%1 x %2, aus %3 x %4 mit Balken eingepasst</translation>
    </message>
    <message>
        <source>%1 x %2, the source&apos;s own size</source>
        <translation>%1 x %2, die eigene Größe der Quelle</translation>
    </message>
    <message>
        <source>%1 x %2, scaled from %3 x %4</source>
        <translation>%1 x %2, skaliert aus %3 x %4</translation>
    </message>
    <message>
        <source>shown at %1:%2</source>
        <translation>angezeigt in %1:%2</translation>
    </message>
</context>
<context>
    <name>core::PresetReader</name>
    <message>
        <source>it has no %1 line</source>
        <translation>ihr fehlt die Zeile %1</translation>
    </message>
    <message>
        <source>its %1 line is damaged: it is no text between double quotes</source>
        <translation>ihre Zeile %1 ist beschädigt: sie ist kein Text zwischen doppelten Anführungszeichen</translation>
    </message>
    <message>
        <source>its %1 &quot;%2&quot; is not a whole number from %3 to %4</source>
        <translation>ihr Eintrag %1 &quot;%2&quot; ist keine ganze Zahl von %3 bis %4</translation>
    </message>
</context>
<context>
    <name>engine</name>
    <message>
        <source>There is no file to convert!</source>
        <translation>Es gibt keine Datei zum Umwandeln!</translation>
    </message>
    <message>
        <source>Please check the checkbox of the file you want to convert!</source>
        <translation>Bitte haken Sie die Datei an, die umgewandelt werden soll!</translation>
    </message>
    <message>
        <source>Stop all the file conversions?</source>
        <translation>Alle Umwandlungen anhalten?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>intake</name>
    <message>
        <source>Choose the required output directory below :</source>
        <translation>Wählen Sie unten den gewünschten Ausgabeordner :</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>All Supported Files (*.rm;*.rmvb;*.ram)</source>
        <translation>Alle unterstützten Dateien (*.rm;*.rmvb;*.ram)</translation>
    </message>
    <message>
        <source>RealAudio (*.ra)</source>
        <translation>RealAudio-Dateien (*.ra)</translation>
    </message>
    <message>
        <source>All media files</source>
        <translation>Alle Mediendateien</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>std</name>
    <message>
        <source>it is empty</source>
        <translation>er ist leer</translation>
    </message>
    <message>
        <source>it holds a line end, a tab or another control character</source>
        <translation>er enthält einen Zeilenumbruch, einen Tabulator oder ein anderes Steuerzeichen</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>er ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>it is too long for a file name</source>
        <translation>er ist zu lang für einen Dateinamen</translation>
    </message>
</context>
</TS>
