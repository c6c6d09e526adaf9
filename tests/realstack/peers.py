import os
os.write(3, b"ready\n")
