<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Το Bluetooth είναι απενεργοποιημένο</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Το Bluetooth δεν είναι διαθέσιμο</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Κανένα σφάλμα</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>Η άδεια κατά προσέγγιση/ακριβούς τοποθεσίας δεν είναι ενεργοποιημένη</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>Λείπει η άδεια τοποθεσίας. Η αναζήτηση δεν είναι δυνατή</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>Αυτή η πλατφόρμα δεν υποστηρίζει προς το παρόν την παρακολούθηση beacon και τη μέτρηση απόστασης</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>Ο προσαρμογέας Bluetooth είναι απενεργοποιημένος, ενεργοποιήστε τον πριν από την αναζήτηση συσκευών</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Το Bluetooth δεν είναι διαθέσιμο ή είναι απενεργοποιημένο</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>Η αναζήτηση συσκευών βρίσκεται ήδη σε εξέλιξη. Δοκιμάστε ξανά μόλις ολοκληρωθεί</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>Παρουσιάστηκε σφάλμα κατά την εγγραφή στη συσκευή ή την ανάγνωση από αυτήν</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>Παρουσιάστηκε άγνωστο σφάλμα</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>Η δημιουργία της συνεδρίας απέτυχε</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>Δεν είναι δυνατή η έναρξη της παρακολούθησης περιοχής</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>Δεν είναι δυνατή η έναρξη της μέτρησης απόστασης στην περιοχή</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>Δεν είναι δυνατή η διακοπή της παρακολούθησης περιοχής</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>Δεν είναι δυνατή η διακοπή της μέτρησης απόστασης στην περιοχή</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> δεν είναι έγκυρο UUID.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>Ο συνδυασμός των παραμέτρων major και minor δεν υποστηρίζεται</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>Η σύνδεση με τον ελεγκτή Bluetooth Low Energy διακόπηκε</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>Η πλατφόρμα δεν υποστηρίζεται</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>Η εγγραφή απορρίφθηκε: η σύνδεση έχει πέσει και επανασυνδέεται</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>Ο κεντρικός υπολογιστής δεν βρέθηκε</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>Η σύνδεση απορρίφθηκε: τίποτα δεν ακούει στη θύρα</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>Η σύνδεση έκλεισε από την άλλη πλευρά</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>Καμία απάντηση: η σύνδεση έληξε</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>Η σύνδεση απέτυχε</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Χωρίς σύνδεση: δεν στάλθηκε τίποτα</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>Δεν υπάρχει κεντρικός υπολογιστής για σύνδεση</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>Η θύρα δεν είναι μεταξύ 1 και 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>Το gpsd δεν εκτελείται σε αυτόν τον υπολογιστή και τη θύρα</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>Το gpsd απέρριψε ένα αίτημα</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>Η άλλη πλευρά δεν είναι το gpsd: έστειλε μια γραμμή που δεν είναι JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>Το gpsd δεν δέχεται δεδομένα για τους δέκτες του</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>Η θύρα χρησιμοποιείται</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>Δεν είναι δυνατή η ακρόαση στη θύρα</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>Δεν είναι διεύθυνση για ακρόαση</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>Δεν είναι διεύθυνση αποστολέα</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>Δεν γίνεται ακρόαση: δεν στάλθηκε τίποτα</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>Δεν έχει ακουστεί ακόμη αποστολέας στον οποίο να γράψει</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>Η εγγραφή απορρίφθηκε: η συσκευή δεν είναι συνδεδεμένη</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>Η συσκευή δεν προσφέρει υπηρεσία UART μέσω Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>Η συσκευή αρνήθηκε να στείλει τα δεδομένα UART της</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>Η σύνδεση Bluetooth Low Energy με τη συσκευή χάθηκε</translation>
    </message>
</context>
</TS>
